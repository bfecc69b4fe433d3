/*
 * Backs the results viewer's home screen: it reads the one-shot handoff file describing who opened
 * the viewer, lists member XML records in a folder as sorted fixed-width lines, reads one member's
 * identity, works out which buttons are enabled or shown, steps an age in months and deletes
 * result files under the establishment lock. A member line is the name padded to 30 columns
 * followed by the file name. Fn_LigneMembre, Fn_FichierDeLigne and Fn_ChercheMembre all depend on
 * that width. Member-file parsing goes through elementMembre, so size limits and the "membre" root
 * check apply the same way when listing and when reading one record.
 */
#include "results_viewer/core/AccueilDonnees.h"

#include "common/core/VerrouEtablissement.h"
#include "common/core/FichiersResultats.h"
#include "results_viewer/core/Lecture.h"
#include "common/core/FicGestion.h"
#include "common/core/Reglages.h"
#include "common/core/Script.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLockFile>

namespace
{
const QString CRLF = QStringLiteral("\r\n");
// Larger files are rejected before parsing and count as unreadable.
constexpr qint64 kTailleMaxFiche = 1 << 20; // a member file is a few hundred bytes
}

// After trimming, "2" or "ENS" gives ENS and "3" or "ADM" gives ADM. Anything else gives ELV,
// including an empty or unknown value, so " 3 " becomes ADM and "9" becomes ELV.
QString Fn_NormaliseProfil(const QString &profil)
{
    const QString p = profil.trimmed();
    if (p == QLatin1String("2") || p == QLatin1String("ENS")) return QStringLiteral("ENS");
    if (p == QLatin1String("3") || p == QLatin1String("ADM")) return QStringLiteral("ADM");
    return QStringLiteral("ELV");
}

// An empty or missing path returns a default Passation with lue unset. When [NOM] and [PRENOM] are
// both absent, the name is a single space.
Passation Fn_LitPassation(const QString &chemin)
{
    Passation p;
    if (chemin.isEmpty() || !Fn_FichierExiste(chemin)) return p;
    const QString s = Fn_ChargeScript(chemin);
    p.lue = true;
    p.identifiant = Fn_LitValeur(QStringLiteral("[IDENTIFIANT]"), s);
    p.nom = Fn_LitValeur(QStringLiteral("[NOM]"), s) + QLatin1Char(' ') + Fn_LitValeur(QStringLiteral("[PRENOM]"), s);
    p.profil = Fn_NormaliseProfil(Fn_LitValeur(QStringLiteral("[PROFIL]"), s));
    // The file is removed once read, so a second call on the same path returns an unread
    // Passation.
    QFile::remove(chemin);
    return p;
}

QString Fn_LigneMembre(const QString &nomPrenom, const QString &fichier)
{
    // The truncate flag cuts names longer than 30 characters, so the file name always starts at
    // column 30. For example, "DUPONT Jean" gets 19 spaces of padding.
    return nomPrenom.leftJustified(30, QLatin1Char(' '), true) + fichier;
}

QString Fn_FichierDeLigne(const QString &ligne) { return ligne.mid(30); }

namespace
{
// The member document, or a null element when the file is no member record.
QDomElement elementMembre(const QString &chemin, bool &lisible)
{
    lisible = false;
    QFile f(chemin);
    // Open failure or a size over the limit leaves lisible false.
    if (!Fn_OuvreSansLien(f, QIODevice::ReadOnly) || f.size() > kTailleMaxFiche) return {};
    QDomDocument doc;
    if (!doc.setContent(f.readAll())) return {};
    lisible = true;
    // Only the last top-level node is checked. A parsed file whose last node isn't named "membre"
    // is readable but returns a null element.
    const QDomNode dernier = doc.lastChild();
    return dernier.nodeName() == QLatin1String("membre") ? dernier.toElement() : QDomElement();
}
QString enfant(const QDomElement &e, const char *nom) { return e.firstChildElement(QString::fromLatin1(nom)).text(); }
}

QStringList Fn_ListeMembres(const QString &dossier)
{
    QStringList lignes;
    // Each name is appended directly to dossier, so dossier must already end with a separator.
    for (const QString &nom : QDir(dossier).entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::CaseSensitive)) {
        bool lisible = false;
        const QDomElement m = elementMembre(dossier + nom, lisible);
        // a file that is no member record keeps its line, with a name saying so
        const QString n = m.isNull() ? QStringLiteral("(fiche illisible)")
                                     : enfant(m, "nomFamille") + QLatin1Char(' ') + enfant(m, "prenom");
        lignes << Fn_LigneMembre(n, nom);
    }
    // Sorting compares whole lines, so the order is by padded name and then by file name.
    // Unreadable records sort together under their placeholder name.
    lignes.sort();
    return lignes;
}

int Fn_ChercheMembre(const QStringList &lignes, const QString &nom)
{
    // Comparing only the trimmed first 30 columns accepts either a full line or a bare name. Among
    // duplicate names the earliest index wins, and -1 means no match.
    const QString cherche = nom.left(30).trimmed();
    for (qsizetype i = 0; i < lignes.size(); ++i)
        if (lignes[i].left(30).trimmed() == cherche) return int(i);
    return -1;
}

QString IdentiteMembre::identite() const
{
    return QStringLiteral("Nom et prénom : ") + nom() + CRLF + QStringLiteral("Date de naissance : ") + dateNaissance +
           CRLF + QStringLiteral("Statut : ") + profil + QStringLiteral("   Sexe : ") + sexe;
}

IdentiteMembre Fn_LitFicheMembre(const QString &chemin)
{
    IdentiteMembre f;
    const QDomElement m = elementMembre(chemin, f.lisible);
    if (!f.lisible) return f;
    f.membre = !m.isNull();
    // For a readable non-member file, m is null, so these fields come back empty.
    const QString date = enfant(m, "dateNaissance");
    f.nomFamille = enfant(m, "nomFamille");
    f.prenom = enfant(m, "prenom");
    f.identifiant = enfant(m, "identifiant");
    if (f.membre) {
        // Converts an ISO date such as "2010-04-23" to "23/04/2010".
        f.dateNaissance = date.mid(8, 2) + QLatin1Char('/') + date.mid(5, 2) + QLatin1Char('/') + date.left(4);
        // Any code other than "1" maps to F here, and to ENS for the profile below, so ADM never
        // results from a member file.
        f.sexe = enfant(m, "codeSexe") == QLatin1String("1") ? QStringLiteral("M") : QStringLiteral("F");
        f.profil = enfant(m, "codeProfil") == QLatin1String("1") ? QStringLiteral("ELV") : QStringLiteral("ENS");
    }
    return f;
}

QString Fn_IdentiteDepart(const QString &nom, const QString &profil)
{
    return QStringLiteral("Nom et prénom : ") + nom + CRLF + QStringLiteral("Statut : ") + profil;
}

EtatBoutons Fn_Testeboutons(const QString &profil, bool consulter, bool gerer, bool bilanExiste, bool journalExiste)
{
    EtatBoutons e;
    const bool peutConsulter = consulter || gerer;
    const bool eleve = profil == QLatin1String("ELV");
    // For example, an ELV profile with the consult right and an existing report gets bilan and
    // statExo enabled, but liste and comparatif disabled.
    e.liste = !eleve && peutConsulter;
    e.bilan = bilanExiste;
    e.journal = journalExiste;
    e.histogramme = bilanExiste;
    e.statExo = peutConsulter;
    e.comparatif = !eleve && e.bilan && peutConsulter;
    e.age = e.comparatif;
    e.suppression = gerer;
    e.statExoVu = peutConsulter;
    e.comparatifVu = !eleve && peutConsulter;
    e.suppressionVu = gerer;
    return e;
}

EtatBoutons Fn_TesteboutonsDroits(const QString &profil, bool bilanExiste, bool journalExiste)
{
    // without a profile (no handoff file) no right is granted
    const bool connu = !profil.isEmpty();
    return Fn_Testeboutons(profil, connu && Fn_Droit(profil, QStringLiteral("CONSULTER_BILANS")),
                           connu && Fn_Droit(profil, QStringLiteral("GERER_BILANS")), bilanExiste, journalExiste);
}

// Ages move in 3-month steps. Fn_AgeMoins returns values of 1 or less unchanged, so 4 goes to 1
// and then stays at 1.
int Fn_AgePlus(int mois) { return mois + 3; }
int Fn_AgeMoins(int mois) { return mois > 1 ? mois - 3 : mois; }
// Non-negative values get a leading space to match the width of a minus sign, so 5 becomes " 5"
// and -3 stays "-3".
QString Fn_TexteAge(int mois) { return mois >= 0 ? QLatin1Char(' ') + QString::number(mois) : QString::number(mois); }

QStringList Fn_FichiersRemiseAZero(const QString &dossier, bool conserver)
{
    // With conserver set, only report, RTF journal and tracking files are listed. Otherwise every
    // file is listed.
    const QStringList motifs =
        conserver ? QStringList{QLatin1Char('*') + kSuffixeBilan, QLatin1Char('*') + kSuffixeJournalRtf,
                                QLatin1Char('*') + kSuffixeSuivi}
                  : QStringList{QStringLiteral("*")};
    QStringList fichiers;
    for (const QString &nom : QDir(dossier).entryList(motifs, QDir::Files, QDir::Name)) {
        // the lock (and the files of its protocol) belongs to the workstations holding it
        if (nom.startsWith(kFichierVerrouEtablissement)) continue;
        fichiers << dossier + nom;
    }
    return fichiers;
}

BilanRemise Fn_RemiseAZero(const QString &dossier, bool conserver, const std::function<void()> &pendant,
                           const std::function<std::unique_ptr<QLockFile>()> &prendVerrou)
{
    BilanRemise b;
    // A caller-supplied lock factory replaces the default one. A null lock returns with verrou
    // false and nothing deleted.
    auto verrou = prendVerrou ? prendVerrou() : Fn_PrendVerrouEtablissement(dossier);
    if (!verrou) return b;
    b.verrou = true;
    // pendant runs while the lock is held, before the files are listed.
    if (pendant) pendant();
    const QStringList fichiers = Fn_FichiersRemiseAZero(dossier, conserver);
    for (qsizetype i = fichiers.size() - 1; i >= 0; --i) {
        // A failed removal is recorded in echecs and does not stop the loop.
        if (QFile::remove(fichiers[i]))
            b.supprimes << fichiers[i];
        else
            b.echecs << fichiers[i];
    }
    return b;
}
