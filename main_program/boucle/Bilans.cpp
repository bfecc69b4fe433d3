#include "main_program/boucle/Bilans.h"

#include "common/core/Cp1252.h"
#include "common/core/Dates.h"
#include "common/core/FicGestion.h"
#include "common/core/FichiersResultats.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/Plateforme.h"
#include "common/rtf/RtfEcrivain.h"
#include "common/ui/ProceduresBase.h"
#include "common/core/Script.h"
#include "main_program/boucle/Suivi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
const QString CRLF = QStringLiteral("\r\n");
const QChar kSaut(0xAC);

QString val(const QString &cle, const QString &texte) { return Fn_LitValeur(cle, texte); }

// Lines of a text file without the empty element after the last CR LF. The
// results folder is shared: a link there is never followed.
QStringList lignesFichier(const QString &chemin)
{
    QFile f(chemin);
    if (!Fn_OuvreSansLien(f, QIODevice::ReadOnly)) return {};
    QStringList l = Fn_LitLignesCp1252(f.readAll()).split(CRLF);
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}

// The results folders are shared by the accounts of a school: what the
// storage creates there stays writable by the group whatever the umask, and
// its folders pass their group on to what is created in them (setgid).
void partageDossier(const QString &dossier)
{
    struct stat st {
    };
    const QByteArray nom = QFile::encodeName(Fn_CheminNatif(dossier));
    if (::stat(nom.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
        ::chmod(nom.constData(), (st.st_mode & 07777) | S_IRWXG | S_ISGID);
}

void partageFichier(const QString &chemin)
{
    struct stat st {
    };
    const QByteArray nom = QFile::encodeName(Fn_CheminNatif(chemin));
    if (::lstat(nom.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP))
        ::chmod(nom.constData(), (st.st_mode & 07777) | S_IRGRP | S_IWGRP);
}

// A temporary file of a rewrite ("<file>.<hex>.tmp") older than this was left
// by a program killed while writing: no rewrite takes that long.
constexpr qint64 kAgeProvisoireAbandonne = 10LL * 60;

void nettoieProvisoires(const QString &dossier)
{
    static const QRegularExpression provisoire(QStringLiteral("\\.[0-9a-f]{1,8}\\.tmp$"));
    QDir d(dossier);
    const QFileInfoList l = d.entryInfoList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &f : l)
        if (provisoire.match(f.fileName()).hasMatch() && !f.isSymLink() &&
            f.lastModified().secsTo(QDateTime::currentDateTime()) > kAgeProvisoireAbandonne)
            QFile::remove(f.absoluteFilePath());
}

QString nomenclature(const QString &dossierLibelles)
{
    return Fn_CheminReel(dossierLibelles + QStringLiteral("Nomenclature_Niveaux.txt"));
}

// Reads a number as the suite's texts write it ("06.50", "075"): the leading
// numeric part, with a point for decimals.
double nombre(const QString &texte)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = re.match(texte);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

// Appends one line. A line left torn by an interrupted write stays alone on
// its line instead of swallowing this one.
// The whole line goes out in one write at the end of the file (O_APPEND), so
// writers of several workstations never interleave inside a line.
bool ajouteLigne(const QString &chemin, const QString &ligne)
{
    QFile f(chemin);
    if (!Fn_OuvreSansLien(f, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
    QByteArray octets;
    if (f.size() > 0) {
        QFile l(chemin);
        if (Fn_OuvreSansLien(l, QIODevice::ReadOnly) && l.seek(l.size() - 1) && l.read(1) != "\n") octets = "\r\n";
    }
    octets += Cp1252::encode(ligne + CRLF);
    const bool ok = f.write(octets) == octets.size();
    f.close();
    return ok && f.error() == QFileDevice::NoError;
}

}

QString Fn_EnLigneStockee(const QString &script)
{
    QString s = script;
    return s.replace(CRLF, QString(kSaut));
}

bool Fn_LitScore(const QString &score, double &valeur)
{
    static const QRegularExpression re(QStringLiteral("^\\s*\\d+([.,]\\d*)?\\s*$"));
    if (!re.match(score).hasMatch()) return false;
    valeur = QString(score).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble();
    return true;
}

QString fn_RendAgeNomenclature(const QString &dossierLibelles, const QString &dateNaissance,
                               const QDateTime &maintenant)
{
    const QDate naissance = QDate::fromString(dateNaissance.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    if (!naissance.isValid()) return QString();
    const double a = double(QDateTime(naissance, QTime(0, 0)).secsTo(maintenant)) / 86400.0 / 365.0;
    QString classe = QStringLiteral("04.00");
    // Without the nomenclature every pupil falls in the default class.
    const QStringList lignes = lignesFichier(nomenclature(dossierLibelles));
    if (!lignes.isEmpty() && !lignes.first().trimmed().isEmpty()) classe = lignes.first().left(5);
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        if (lignes[i].trimmed().isEmpty()) continue;
        if (a > nombre(lignes[i].left(5))) classe = lignes[i].left(5);
    }
    return classe;
}

QString Fn_OrdinalTentative(const QString &dossierBilans, const QString &membre, const QString &exercice)
{
    int n = 1;
    for (const QString &l : lignesFichier(dossierBilans + membre + kSuffixeBilan))
        if (l.contains(exercice)) ++n;
    return QString::number(n);
}

namespace
{
// Header groups of an RTF document: tables, information, ignorable destinations.
bool groupeEntete(const QString &t, qsizetype p)
{
    static const QStringList tables = {
        QStringLiteral("{\\fonttbl"),    QStringLiteral("{\\filetbl"),   QStringLiteral("{\\colortbl"),
        QStringLiteral("{\\stylesheet"), QStringLiteral("{\\listtable"), QStringLiteral("{\\listoverridetable"),
        QStringLiteral("{\\revtbl"),     QStringLiteral("{\\info"),      QStringLiteral("{\\*")};
    for (const QString &d : tables)
        if (QStringView(t).mid(p).startsWith(d) &&
            (d.endsWith(QLatin1Char('*')) || p + d.size() >= t.size() || !t[p + d.size()].isLetter()))
            return true;
    return false;
}

// Position just after the group that opens at p (its closing brace), escapes respected.
qsizetype finGroupe(const QString &t, qsizetype p)
{
    int niveau = 0;
    for (; p < t.size(); ++p) {
        const QChar c = t[p];
        if (c == QLatin1Char('\\'))
            ++p;
        else if (c == QLatin1Char('{'))
            ++niveau;
        else if (c == QLatin1Char('}') && --niveau == 0)
            return p + 1;
    }
    return t.size();
}

// Where the reports of a journal begin: after our header and its line end,
// whatever the line ends; in a journal a word processor saved again, after
// its own header (the control words and header groups that follow "{\rtf1")
// and before its first paragraph or text.
qsizetype debutReports(const QString &t)
{
    const QString entete = QString::fromLatin1(kEnteteJournal);
    if (t.startsWith(entete)) {
        qsizetype p = entete.size();
        if (QStringView(t).mid(p).startsWith(u"\r\n")) return p + 2;
        if (p < t.size() && (t[p] == QLatin1Char('\r') || t[p] == QLatin1Char('\n'))) return p + 1;
        return p;
    }
    static const QStringList corps = {QStringLiteral("pard"), QStringLiteral("plain"), QStringLiteral("sectd"),
                                      QStringLiteral("par")};
    qsizetype p = 1;
    while (p < t.size()) {
        const QChar c = t[p];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++p;
        } else if (c == QLatin1Char('{') && groupeEntete(t, p)) {
            p = finGroupe(t, p);
        } else if (c == QLatin1Char('\\') && p + 1 < t.size() && t[p + 1].isLetter()) {
            qsizetype f = p + 1;
            while (f < t.size() && t[f].isLetter())
                ++f;
            if (corps.contains(t.mid(p + 1, f - p - 1))) return p;
            while (f < t.size() && (t[f].isDigit() || t[f] == QLatin1Char('-')))
                ++f;
            if (f < t.size() && t[f] == QLatin1Char(' ')) ++f;
            p = f;
        } else {
            return p;
        }
    }
    return p;
}
}

bool Sauve_Journal(const QString &chemin, const QString &rtf)
{
    const QString fichier = chemin + QStringLiteral(".rtf");
    const QString entete = QString::fromLatin1(kEnteteJournal);
    // A report whose braces do not pair would end the document early and hide
    // every older report after it.
    const QString rapport = RtfEcrivain::Fn_CorpsEquilibre(rtf);
    QString ancien;
    if (Fn_FichierExiste(fichier)) {
        QFile f(fichier);
        if (!Fn_OuvreSansLien(f, QIODevice::ReadOnly)) return false;
        ancien = Cp1252::decode(f.readAll());
    }
    QString texte;
    if (ancien.isEmpty()) {
        texte = entete + CRLF + rapport + QStringLiteral("}") + CRLF;
    } else if (!ancien.startsWith(QStringLiteral("{\\rtf"))) {
        // Not a journal any more: its text stays, after the new report.
        texte = entete + CRLF + rapport + ancien + QStringLiteral("}") + CRLF;
    } else if (ancien.startsWith(entete)) {
        texte = entete + CRLF + rapport + ancien.mid(debutReports(ancien));
    } else {
        // Saved again by a word processor: its header stays, with its tables.
        const qsizetype p = debutReports(ancien);
        texte = ancien.left(p) + CRLF + rapport + ancien.mid(p);
    }
    return Fn_EcritFichierAtomique(fichier, Cp1252::encode(texte));
}

bool StatEtab(const CheminsInstallation &chemins, const QString &exercice, const QString &version, const QString &age,
              const QString &score)
{
    const QString fichier = chemins.dossierBilans + kFichierStatEtablissement;
    const QStringList anciennes = lignesFichier(fichier);
    auto estCelui = [&](const QString &ligne) {
        const QString r = Fn_LigneEnCles(ligne);
        return r.contains(kCleIdentifiant) && r.contains(kCleVersion) &&
               val(kCleIdentifiant, r) == Fn_ValeurLigne(exercice).trimmed() &&
               val(kCleVersion, r) == Fn_ValeurLigne(version).trimmed();
    };
    QString record;
    for (const QString &l : anciennes)
        if (estCelui(l)) {
            record = Fn_LigneEnCles(l);
            break;
        }
    if (record.isEmpty()) {
        record = kCleIdentifiant + Fn_ValeurLigne(exercice) + CRLF + kCleVersion + Fn_ValeurLigne(version) + CRLF;
        for (const QString &l : lignesFichier(nomenclature(chemins.dossierLibelles))) {
            if (l.trimmed().isEmpty()) continue;
            record += Fn_CleTotalStat(l.left(5)) + QLatin1Char('0') + CRLF + Fn_CleNombreStat(l.left(5)) +
                      QLatin1Char('0') + CRLF;
        }
    }
    const QString cleT = Fn_CleTotalStat(age);
    const QString cleN = Fn_CleNombreStat(age);
    if (record.contains(cleT) && record.contains(cleN)) {
        const double somme = nombre(Fn_LitValeur(cleT, record)) + nombre(score);
        const long long compte = Fn_EntierEnTete(Fn_LitValeur(cleN, record)) + 1;
        record = Fn_RemplaceValeur(cleT, record, QString::number(somme, 'g', 15));
        record = Fn_RemplaceValeur(cleN, record, QString::number(compte));
    }
    const QString ligne = Fn_EnLigneStockee(record);
    QString texte;
    bool remplace = false;
    for (const QString &l : anciennes) {
        if (estCelui(l)) {
            texte += ligne + CRLF;
            remplace = true;
        } else {
            texte += l + CRLF;
        }
    }
    if (!remplace) texte += ligne + CRLF;
    return Fn_EcritFichierAtomique(fichier, Cp1252::encode(texte));
}

namespace
{
QString fichierExport(const QString &dossierExpWeb, const QDateTime &maintenant)
{
    QDir d(dossierExpWeb);
    QStringList noms = d.entryList({kPrefixeExport + QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    if (!noms.isEmpty()) return dossierExpWeb + noms.first();
    std::uniform_int_distribution<int> tirage(1, 65535);
    return dossierExpWeb + kPrefixeExport + QString::number(Fn_JourSerie(maintenant), 16).toUpper() + QLatin1Char('-') +
           QString::number(tirage(Aleatoire()), 16).toUpper().rightJustified(4, QLatin1Char('0')) +
           QStringLiteral(".txt");
}
}

CompteRenduBilan SauveBilans(const CheminsInstallation &chemins, const QString &resultat, const MembreBilan &m,
                             const QDateTime &maintenant, const std::function<void(bool)> &attente)
{
    CompteRenduBilan compte;
    const auto echoue = [&compte](const QString &message) {
        compte.complet = false;
        compte.erreur = message;
        return compte;
    };
    const QString age = fn_RendAgeNomenclature(chemins.dossierLibelles, m.DateNaissanceMembre, maintenant);
    const double ans = nombre(age);
    const QString score = Fn_ValeurLigne(val(kCleScore, resultat));
    if (score.isEmpty()) return compte; // nothing to store
    if (!(ans > 3 && ans < 20))
        // Said aloud: a result dropped without a word is lost for good.
        return echoue(QStringLiteral("Le résultat de ") + m.PrenomMembre + QLatin1Char(' ') + m.NomMembre +
                      QStringLiteral(" n'a pas pu être enregistré :") + CRLF +
                      (age.isEmpty() ? QStringLiteral("sa date de naissance (") + m.DateNaissanceMembre +
                                           QStringLiteral(") n'existe pas.")
                                     : QStringLiteral("sa date de naissance (") + m.DateNaissanceMembre +
                                           QStringLiteral(") le place hors des classes d'âge.")) +
                      CRLF + QStringLiteral("Un enseignant doit corriger sa fiche."));
    const QString id = m.IdentifiantMembre;
    // The identifier names the pupil's files: anything else than the suite's
    // form could name a file anywhere.
    if (!Fn_IdentifiantValide(id))
        return echoue(QStringLiteral("L'identifiant de ce membre n'est pas valide ; le résultat n'est pas "
                                     "enregistré :") +
                      CRLF + Fn_ValeurLigne(id));
    const QString exercice = val(kCleIdentifiant, resultat);

    QString refusVerrou;
    auto verrou = Fn_PrendVerrouEtablissement(chemins.dossierBilans, attente, &refusVerrou);
    partageDossier(chemins.dossierBilans);
    if (verrou) nettoieProvisoires(chemins.dossierBilans);
    const QString ordinal = Fn_OrdinalTentative(chemins.dossierBilans, id, exercice);

    // Every value stays on its line: none may end it or make a key of the stored record.
    const EleveResultat eleve{id, m.NomMembre, m.PrenomMembre, m.ProfilMembre, age, m.SexeMembre};
    const QString membre = Fn_EnregistrementMembre(resultat, eleve, ordinal, score);
    const QString anonyme = Fn_EnregistrementAnonyme(resultat, eleve, ordinal, score);

    QStringList echecs;
    // A link planted in the shared folder is named as such.
    auto echec = [&echecs](const QString &chemin) {
        echecs << (Fn_FichierOrdinaireOuAbsent(chemin) ? chemin : chemin + QStringLiteral(" (lien refusé)"));
    };
    auto ecrit = [&](const QString &chemin, bool ok) {
        if (ok)
            partageFichier(chemin);
        else
            echec(chemin);
        return ok;
    };
    // The pupil's own files first: they matter most to him.
    const QString bilan = chemins.dossierBilans + id + kSuffixeBilan;
    ecrit(bilan, ajouteLigne(bilan, Fn_EnLigneStockee(membre)));
    QString rapport = val(kCleRapportRTF, resultat);
    rapport.replace(kSaut, CRLF);
    const QString journal = chemins.dossierBilans + id + kSuffixeJournal;
    ecrit(journal + QStringLiteral(".rtf"), Sauve_Journal(journal, rapport));
    if (!verrou) {
        echecs << (refusVerrou.isEmpty() ? kFichierAnonymes + QStringLiteral(", ") + kFichierStatEtablissement +
                                               QStringLiteral(" (fichiers occupés)")
                                         : refusVerrou);
    } else {
        const QString anonymes = chemins.dossierBilans + kFichierAnonymes;
        if (!Fn_EstDossier(chemins.dossierExpWeb) && QDir().mkpath(chemins.dossierExpWeb))
            partageDossier(chemins.dossierExpWeb);
        const QString exp = fichierExport(chemins.dossierExpWeb, maintenant);
        // The establishment's three files count the result together: the two
        // lists of anonymous results are checked writable first, then the
        // anonymous line, the statistics and the export line follow in that
        // order, each only when the one before it was written (so a line in
        // the export file always means a counted result).
        QFile essaiAnonymes(anonymes), essaiExport(exp);
        if (!Fn_OuvreSansLien(essaiAnonymes, QIODevice::WriteOnly | QIODevice::Append))
            echec(anonymes);
        else if (!Fn_OuvreSansLien(essaiExport, QIODevice::WriteOnly | QIODevice::Append))
            echec(exp);
        else if (ecrit(anonymes, ajouteLigne(anonymes, Fn_EnLigneStockee(anonyme))) &&
                 ecrit(chemins.dossierBilans + kFichierStatEtablissement,
                       StatEtab(chemins, exercice, val(kCleVersion, resultat), age, score)))
            ecrit(exp, ajouteLigne(exp, Fn_EnLigneStockee(anonyme)));
        essaiAnonymes.close();
        essaiExport.close();
        // A file opened for the check and left empty is no export waiting to be sent.
        if (QFileInfo(exp).size() == 0) QFile::remove(exp);
    }
    if (!echecs.isEmpty()) {
        compte.complet = false;
        compte.erreur = QStringLiteral("Le résultat n'a pas pu être enregistré dans :") + CRLF + echecs.join(CRLF);
    }
    if (!Fn_FichierExiste(nomenclature(chemins.dossierLibelles)))
        compte.attention = QStringLiteral("Le fichier des classes d'âge est absent :") + CRLF +
                           nomenclature(chemins.dossierLibelles) + CRLF +
                           QStringLiteral("Le résultat est enregistré dans la classe ") + age +
                           QStringLiteral(" mais n'est compté dans aucune classe des statistiques.");
    return compte;
}
