/*
 * Runs the web update: it first puts back statistics left by an interrupted upload, then reads the
 * reception settings and downloads the update through the transfer window, then takes the
 * statistics file away under the establishment lock, uploads it, and deletes it or merges it back.
 * PrepareEnvoiStatistiques and TermineEnvoiStatistiques must be called as a pair around the
 * upload. The renamed copy is the state they share, and the lock guards every rename or merge
 * against a workstation writing results at the same moment. The final message covers the download
 * and the upload together.
 */
#include "main_program/web/MajWeb.h"

#include "main_program/boucle/Bilans.h"
#include "common/core/Cp1252.h"
#include "main_program/web/Envoi.h"
#include "main_program/web/FenetreTransfert.h"
#include "common/core/FicGestion.h"
#include "common/core/FichiersResultats.h"
#include "common/ui/GlobalLexorama.h"
#include "common/core/Hasard.h"
#include "main_program/web/Installation.h"
#include "common/ui/MessageBox.h"
#include "main_program/web/ReglagesWeb.h"
#include "main_program/web/Telechargement.h"
#include "common/ui/VerrouFenetre.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QWidget>

namespace
{
// The whole file, or empty when Fn_OuvreSansLien cannot open it; an empty result adds nothing when
// copies are merged back.
QByteArray contenu(const QString &chemin)
{
    QFile f(chemin);
    return Fn_OuvreSansLien(f, QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Message titles follow the parent's top-level window, else the software name.
QString titre(QWidget *parent) { return parent ? parent->window()->windowTitle() : NomLogiciel; }

// The connection settings are missing or unreadable: one sentence for the
// teacher, the file and the reason in the update history.
void reglagesManquants(QWidget *parent, const QString &fichier, EtatReglagesWeb etat)
{
    const bool absents = etat == EtatReglagesWeb::Absents;
    // The update folder is created first so that the history line has somewhere to go even on a
    // fresh installation.
    QDir().mkpath(Chemins().dossierMaj);
    AjouteHistorique(Chemins().dossierMaj,
                     QStringLiteral("> MAJ Web impossible : ") + fichier +
                         (absents ? QStringLiteral(" absent du dossier ftp de l'installation")
                                  : QStringLiteral(" illisible (abîmé, ou clé de brouillage changée)")) +
                         RetourLigne);
    MessageErreur(titre(parent),
                  (absents ? QStringLiteral("La mise à jour par Internet n'est pas encore réglée sur cet ordinateur : "
                                            "les paramètres de connexion au serveur de mises à jour manquent.")
                           : QStringLiteral("Les paramètres de connexion au serveur de mises à jour sont abîmés et "
                                            "ne peuvent pas être lus.")) +
                      RetourLigne + RetourLigne +
                      QStringLiteral("Ils sont fournis par l'éditeur avec l'installation : demandez à la personne qui "
                                     "s'occupe des ordinateurs de l'école de les mettre en place."));
}
}

QString Fn_FichierStatistiques()
{
    // Name filters of QDir ignore case unless told otherwise.
    const QStringList noms =
        QDir(Chemins().dossierExpWeb)
            .entryList({QStringLiteral("Etablissement-Lxbilan-Anonyme*.txt")}, QDir::Files, QDir::Name);
    // Names come in name order; the first one that Fn_FichierOrdinaireOuAbsent accepts wins, and
    // with none the result is empty, which callers read as nothing to send.
    for (const QString &n : noms) {
        QString chemin = Chemins().dossierExpWeb + n;
        if (Fn_FichierOrdinaireOuAbsent(chemin)) return chemin;
    }
    return QString();
}

EnvoiStatistiques PrepareEnvoiStatistiques(const QDateTime &maintenant)
{
    EnvoiStatistiques e;
    const QString source = Fn_FichierStatistiques();
    // A first look without the lock: no file, or one of at most kSeuilEnvoiStatistiques (5000)
    // bytes, returns an empty result with occupe false, so nothing is sent and nothing counts as
    // failed.
    if (source.isEmpty() || QFileInfo(source).size() <= kSeuilEnvoiStatistiques) return e;
    auto verrou = Fn_VerrouEtablissement();
    if (!verrou) {
        // The lock is busy: nothing is renamed, and ActualiseWeb counts the upload as failed.
        e.occupe = true;
        return e;
    }
    // Looked at again under the lock: a workstation may have just written.
    const QString stat = Fn_FichierStatistiques();
    if (stat.isEmpty() || QFileInfo(stat).size() <= kSeuilEnvoiStatistiques) return e;
    std::uniform_int_distribution<int> tirage(0, 65535);
    // Up to 20 random 16-bit suffixes are tried, and names already on disk are skipped. The first
    // free name ends the loop whether the rename works or not; a failed rename, or 20 taken names,
    // leaves copie empty, so nothing is sent.
    for (int essai = 0; essai < 20; ++essai) {
        const QString copie =
            Chemins().dossierExpWeb + Fn_NomEnvoi(IdEtablissement, maintenant, quint16(tirage(Aleatoire())));
        if (QFileInfo::exists(copie)) continue;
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
    // Nothing was taken away, so there is nothing to put back.
    if (e.copie.isEmpty()) return true;
    if (envoye) {
        // Deleted without the lock, since no other writer uses the upload name.
        QFile::remove(e.copie);
        return true;
    }
    auto verrou = Fn_VerrouEtablissement();
    if (!verrou) return false; // the file stays; it is taken back next time
    const QString actuel = Fn_FichierStatistiques();
    // No new statistics since the copy was taken, so the copy simply gets its former name back.
    if (actuel.isEmpty()) return QFile::rename(e.copie, e.original);
    // Results stored meanwhile went to a new file: the older lines go in front.
    if (!Fn_EcritFichierAtomique(actuel, contenu(e.copie) + contenu(actuel))) return false;
    QFile::remove(e.copie);
    return true;
}

void RecupereEnvoisInterrompus()
{
    // Files matching the upload name pattern are leftovers of an earlier run, and each one is
    // handed back as not sent.
    const QStringList restes =
        QDir(Chemins().dossierExpWeb).entryList({QStringLiteral("G-*-BILA-*.txt")}, QDir::Files, QDir::Name);
    for (const QString &n : restes) {
        // This name is used only when no statistics file exists at all. It is built from today's
        // date with a zero suffix.
        const QString original = Chemins().dossierExpWeb + kPrefixeExport + Fn_JourHexa(QDateTime::currentDateTime()) +
                                 QStringLiteral("-0000.txt");
        if (Fn_FichierOrdinaireOuAbsent(Chemins().dossierExpWeb + n))
            TermineEnvoiStatistiques({Chemins().dossierExpWeb + n, original}, false);
    }
}

bool ActualiseWeb(QWidget *parent)
{
    // Leftovers are merged back first, so that the statistics prepared below include them.
    RecupereEnvoisInterrompus();

    EtatReglagesWeb etat = EtatReglagesWeb::Lus;
    const ReglagesWeb r = Fn_LitReglagesWeb(Chemins().dossierFtp + kFichierReglagesReception, kCleDossierMaj, &etat);
    if (!r.valide()) {
        // Nothing can run: one message that says what to do, no second one.
        reglagesManquants(parent, kFichierReglagesReception, etat);
        return false;
    }
    // A failed download does not stop the upload; it only makes the final result false.
    const bool reception =
        MontreWebImport(Fn_ScriptImport({r.hote, r.utilisateur, r.motPasse, r.dossier, Chemins().dossierMaj, kFiltreMaj,
                                         Chemins().dossierMaj + kFichierEtatMaj}),
                        parent);

    bool depot = true;
    const EnvoiStatistiques e = PrepareEnvoiStatistiques();
    if (e.occupe) depot = false;
    // The upload settings are read only when there is a copy to send. When they are missing, the
    // message is shown and the copy goes back as not sent; the result of TermineEnvoiStatistiques
    // is not checked.
    if (!e.copie.isEmpty()) {
        const ReglagesWeb w = Fn_LitReglagesWeb(Chemins().dossierFtp + kFichierReglagesDepot, kCleDossierDepot, &etat);
        bool envoye = false;
        if (!w.valide()) {
            reglagesManquants(parent, kFichierReglagesDepot, etat);
        } else {
            envoye = MontreWebExport(
                Fn_ScriptExport({w.hote, w.utilisateur, w.motPasse, w.dossier, QString(), {e.copie}}), parent);
        }
        TermineEnvoiStatistiques(e, envoye);
        depot = envoye;
    }

    const bool ok = reception && depot;
    MessageInformation(titre(parent), ok ? QStringLiteral("Mise à jour terminée.")
                                         : QStringLiteral("L'ensemble des mises à jour n'a pas pu être réalisé.") +
                                               RetourLigne + QStringLiteral("Essayez plus tard."));
    return ok;
}
