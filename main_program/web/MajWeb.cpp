#include "MajWeb.h"

#include "Bilans.h"
#include "Cp1252.h"
#include "Envoi.h"
#include "FenetreTransfert.h"
#include "FicGestion.h"
#include "FichiersResultats.h"
#include "GlobalLexorama.h"
#include "Hasard.h"
#include "MessageBox.h"
#include "ReglagesWeb.h"
#include "Telechargement.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QWidget>

namespace {
QByteArray contenu(const QString &chemin)
{
    QFile f(chemin);
    return Fn_OuvreSansLien(f, QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString titre(QWidget *parent) { return parent ? parent->window()->windowTitle() : NomLogiciel; }

void reglagesIllisibles(QWidget *parent, const QString &chemin)
{
    MessageErreur(titre(parent), QStringLiteral("Les paramètres de connexion au serveur sont absents ou illisibles :") +
                                     RetourLigne + chemin);
}
}

QString Fn_FichierStatistiques()
{
    // Name filters of QDir ignore case unless told otherwise.
    const QStringList noms = QDir(Ch_DossierExpWeb).entryList({QStringLiteral("Etablissement-Lxbilan-Anonyme*.txt")},
                                                               QDir::Files, QDir::Name);
    for (const QString &n : noms) {
        const QString chemin = Ch_DossierExpWeb + n;
        if (Fn_FichierOrdinaireOuAbsent(chemin))
            return chemin;
    }
    return QString();
}

EnvoiStatistiques PrepareEnvoiStatistiques(const QDateTime &maintenant)
{
    EnvoiStatistiques e;
    const QString source = Fn_FichierStatistiques();
    if (source.isEmpty() || QFileInfo(source).size() <= kSeuilEnvoiStatistiques)
        return e;
    auto verrou = Fn_VerrouEtablissement();
    if (!verrou) {
        e.occupe = true;
        return e;
    }
    // Looked at again under the lock: a workstation may have just written.
    const QString stat = Fn_FichierStatistiques();
    if (stat.isEmpty() || QFileInfo(stat).size() <= kSeuilEnvoiStatistiques)
        return e;
    std::uniform_int_distribution<int> tirage(0, 65535);
    for (int essai = 0; essai < 20; ++essai) {
        const QString copie = Ch_DossierExpWeb + Fn_NomEnvoi(IdEtablissement, maintenant, quint16(tirage(Aleatoire())));
        if (QFileInfo::exists(copie))
            continue;
        if (QFile::rename(stat, copie)) {
            e.copie = copie;
            e.original = stat;
        }
        break;
    }
    return e;
}

bool TermineEnvoiStatistiques(const EnvoiStatistiques &e, bool envoye)
{
    if (e.copie.isEmpty())
        return true;
    if (envoye) {
        QFile::remove(e.copie);
        return true;
    }
    auto verrou = Fn_VerrouEtablissement();
    if (!verrou)
        return false;   // the file stays; it is taken back next time
    const QString actuel = Fn_FichierStatistiques();
    if (actuel.isEmpty())
        return QFile::rename(e.copie, e.original);
    // Results stored meanwhile went to a new file: the older lines go in front.
    if (!Fn_EcritFichierAtomique(actuel, contenu(e.copie) + contenu(actuel)))
        return false;
    QFile::remove(e.copie);
    return true;
}

void RecupereEnvoisInterrompus()
{
    const QStringList restes = QDir(Ch_DossierExpWeb).entryList({QStringLiteral("G-*-BILA-*.txt")}, QDir::Files, QDir::Name);
    for (const QString &n : restes) {
        const QString original = Ch_DossierExpWeb + kPrefixeExport + Fn_JourHexa(QDateTime::currentDateTime()) +
                                 QStringLiteral("-0000.txt");
        if (Fn_FichierOrdinaireOuAbsent(Ch_DossierExpWeb + n))
            TermineEnvoiStatistiques({Ch_DossierExpWeb + n, original}, false);
    }
}

bool ActualiseWeb(QWidget *parent)
{
    RecupereEnvoisInterrompus();

    bool reception = false;
    const QString cheminReception = Ch_DossierFtp + kFichierReglagesReception;
    const ReglagesWeb r = Fn_LitReglagesWeb(cheminReception, kCleDossierMaj);
    if (!r.valide()) {
        reglagesIllisibles(parent, cheminReception);
    } else {
        ScriptDialogue = Fn_ScriptImport({r.hote, r.utilisateur, r.motPasse, r.dossier, Ch_DossierMaj, kFiltreMaj,
                                          Ch_DossierMaj + kFichierEtatMaj});
        reception = MontreWebImport(parent);
    }

    bool depot = true;
    const EnvoiStatistiques e = PrepareEnvoiStatistiques();
    if (e.occupe)
        depot = false;
    if (!e.copie.isEmpty()) {
        const QString cheminDepot = Ch_DossierFtp + kFichierReglagesDepot;
        const ReglagesWeb w = Fn_LitReglagesWeb(cheminDepot, kCleDossierDepot);
        bool envoye = false;
        if (!w.valide()) {
            reglagesIllisibles(parent, cheminDepot);
        } else {
            ScriptDialogue = Fn_ScriptExport({w.hote, w.utilisateur, w.motPasse, w.dossier, QString(), {e.copie}});
            envoye = MontreWebExport(parent);
        }
        TermineEnvoiStatistiques(e, envoye);
        depot = envoye;
    }
    ScriptDialogue.clear();   // it held the password

    const bool ok = reception && depot;
    MessageInformation(titre(parent), ok ? QStringLiteral("Mise à jour terminée.")
                                         : QStringLiteral("L'ensemble des mises à jour n'a pas pu être réalisé.") +
                                               RetourLigne + QStringLiteral("Essayez plus tard."));
    return ok;
}
