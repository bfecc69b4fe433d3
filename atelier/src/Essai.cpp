/*
 * Plays a package the way a pupil would and reads back what the kind's module returns.
 * Fn_EssaiePaquet checks the module is installed and writes the package from the chosen screen
 * into a zip in a temporary folder. It then starts the module through the same launch script the
 * main program uses and turns the returned record into a score and a report. Each failure returns
 * early with only `erreur` set. A module that returns nothing leaves `termine` false and `erreur`
 * empty. Fn_LignesRapport renders a report's RTF into plain lines.
 */
#include "atelier/src/Essai.h"
#include "common/core/Echange.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/journal/Journal.h"
#include "main_program/boucle/Lancement.h"
#include "atelier/src/Modele.h"
#include "common/rtf/RtfLecteur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextDocument>

QStringList Fn_LignesRapport(const QString &rapport)
{
    QTextDocument doc;
    // The report is copied before `replace`, which changes a string in place. Its "¬" line breaks
    // become CRLF before Fn_DocumentRapport wraps it into a document for the RTF reader.
    RtfLecteur::Charge(doc, Fn_DocumentRapport(QString(rapport).replace(QChar(0xAC), QStringLiteral("\r\n"))));
    QStringList lignes;
    for (const QString &l : doc.toPlainText().split(u'\n'))
        if (!l.trimmed().isEmpty()) lignes << l;
    return lignes;
}

ResultatEssai Fn_EssaiePaquet(const PaquetAtelier &paquet, int depuis, const std::function<void()> &cache,
                              const std::function<void()> &montre)
{
    ResultatEssai r;
    const QString genre = paquet.Genre();
    if (!Fn_ModuleInstalle(genre)) {
        r.erreur =
            QStringLiteral("Le module « %1 » n'est pas installé dans « %2 » : l'exercice ne peut pas être essayé.")
                .arg(Fn_NomProgrammeModule(genre), QDir::toNativeSeparators(Chemins().dossierModules));
        return r;
    }
    // An empty path means there is no usable temporary folder, so no copy can be made.
    const QString temporaire = Fn_DossierTemporaire();
    if (temporaire.isEmpty()) {
        r.erreur = QStringLiteral("Le dossier temporaire de l'utilisateur n'est pas disponible.");
        return r;
    }
    // The copy lives in the user's private folder and goes with the try.
    QTemporaryDir dossier(temporaire + QStringLiteral("essai-XXXXXX"));
    // The copy keeps the package's file name, so "lecture.zip" is tried as "lecture.zip". A
    // package that has never been saved is tried as "essai.zip".
    const QString nom = paquet.Chemin().isEmpty() ? QStringLiteral("essai.zip") : QFileInfo(paquet.Chemin()).fileName();
    const QString zip = dossier.filePath(nom);
    if (!dossier.isValid()) {
        r.erreur = QStringLiteral("Impossible de créer la copie d'essai du paquet.");
        return r;
    }
    // Writes only the screens from `depuis` on. An empty return means the zip was written.
    r.erreur = Fn_EcritPaquetZip(paquet.MembresDepuis(depuis), zip);
    if (!r.erreur.isEmpty()) return r;
    const QString lancement = Fn_ScriptLancementProgression(zip, QStringLiteral("Essai"), QString());
    // An empty optional means the module returned no record. `termine` then stays false with
    // `erreur` empty, which the window reports as an abandoned try.
    const std::optional<QString> resultat = Fn_LanceExercice(genre, lancement, cache, montre);
    // The handoff file is the main program's to overwrite; the try's is removed.
    QFile::remove(Fn_FichierEchange());
    if (!resultat) return r;
    r.termine = true;
    r.record = *resultat;
    r.score = Fn_ScoreResultat(*resultat);
    r.rapport = Fn_RapportResultat(*resultat);
    r.lignes = Fn_LignesRapport(r.rapport);
    return r;
}
