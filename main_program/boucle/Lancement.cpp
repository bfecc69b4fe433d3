/*
 * Runs an exercise module through a handoff file. The launch keys are written to a file in the
 * temporary folder, then program "Lx_<kind>" from the modules folder runs with that path as its
 * only argument. Whatever the module leaves in the file is the result. A kind is checked to be
 * letters, digits or "_" before it becomes part of a path. Also builds the dialog and journal
 * scripts from images of the buttons folder, converts scores to notes and holds the rule for
 * counting results.
 */
#include "main_program/boucle/Lancement.h"

#include "main_program/boucle/Bilans.h"
#include "common/ui/Dialogue.h"
#include "common/core/Echange.h"
#include "common/ui/Ergonomie.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/ProceduresBase.h"
#include "common/core/Script.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>

QString Fn_FichierEchange() { return Fn_DossierTemporaire() + kNomFichierEchange; }

QString Fn_ScriptLancementProgression(const QString &paquet, const QString &nomComplet, const QString &niveau)
{
    return Fn_TexteLancement({paquet, nomComplet, false, niveau, 1}, OrdreLancement::Progression);
}

QString Fn_ScriptLancementLibreChoix(const QString &paquet, const QString &nomComplet, const QString &niveau,
                                     bool sonActif)
{
    // The sound flag written as a number: -1 when on.
    return Fn_TexteLancement({paquet, nomComplet, false, niveau, sonActif ? -1 : 0}, OrdreLancement::LibreChoix);
}

QString Fn_PaquetDeLigne(const QString &cles) { return Fn_PaquetDesCles(Chemins().dossierVolumes, cles); }

bool Fn_GenreValide(const QString &genre)
{
    // the whole text: "$" alone would let a final line feed through
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_]+")));
    return re.match(genre).hasMatch();
}

QString Fn_ProgrammeModule(const QString &genre)
{
    // A kind such as "../x" or "" gives an empty path, so Fn_ModuleInstalle is false and nothing
    // is launched.
    if (!Fn_GenreValide(genre)) return QString();
#ifdef Q_OS_WIN
    return Chemins().dossierModules + QStringLiteral("Lx_") + genre + QStringLiteral(".exe");
#else
    return Chemins().dossierModules + QStringLiteral("Lx_") + genre;
#endif
}

bool Fn_ModuleInstalle(const QString &genre)
{
    const QString programme = Fn_ProgrammeModule(genre);
    return !programme.isEmpty() && Fn_FichierExiste(programme);
}

QString Fn_NomProgrammeModule(const QString &genre)
{
    const QString programme = Fn_ProgrammeModule(genre);
    // An invalid kind still yields a name to show in the missing-program messages.
    return programme.isEmpty() ? QStringLiteral("Lx_") + genre : Fn_NomFichier(programme);
}

std::optional<QString> Fn_LanceExercice(const QString &genre, const QString &scriptLancement,
                                        const std::function<void()> &cache, const std::function<void()> &montre)
{
    const QString echange = Fn_FichierEchange();
    const QString programme = Fn_ProgrammeModule(genre);
    // When the handoff file cannot be written, no module is started.
    if (!Fn_EcritEchange(echange, scriptLancement)) return std::nullopt;
    // The code stays -1 when the module is not installed, which makes the call return nothing
    // below.
    int code = -1;
    if (Fn_ModuleInstalle(genre)) {
        // The window stays, busy and taking no input, until the module says
        // its own window is on screen: only then is it hidden.
        const QString signal = echange + QStringLiteral(".montre");
        // An old signal file is removed so that it cannot hide the window before the module has
        // shown its own.
        QFile::remove(signal);
        // The module learns the signal path through this environment variable.
        qputenv(kVariableFenetreMontree, QFile::encodeName(signal));
        // The busy state lives in an optional so that it ends exactly once, on the first tick that
        // sees the signal file.
        std::optional<AttenteOccupee> attente;
        attente.emplace();
        QTimer sonde;
        sonde.setInterval(50);
        // The probe runs every 50 ms while events are processed. Later ticks do nothing once the
        // window is hidden, and a signal that never comes leaves the busy state until this block
        // ends.
        QObject::connect(&sonde, &QTimer::timeout, [&] {
            if (!attente || !QFile::exists(signal)) return;
            attente.reset();
            if (cache) cache();
        });
        sonde.start();
        // Pending events run once before the launch starts waiting.
        QCoreApplication::processEvents();
        code = LanceEtAttend(programme, {echange});
        sonde.stop();
        // The variable and the signal file are cleared so that the next launch starts from
        // nothing.
        qunsetenv(kVariableFenetreMontree);
        QFile::remove(signal);
    }
    // The window is shown again whether or not the module ran.
    if (montre) montre();
    // A module that never ran, or died, leaves our own launch keys or a
    // half-written record behind: that is no result.
    if (code == -1 || !Fn_FichierExiste(echange)) return std::nullopt;
    const QString resultat = Fn_LitEchange(echange);
    // A file still holding exactly the launch keys means the module wrote nothing back.
    if (resultat == scriptLancement) return std::nullopt;
    return resultat;
}

bool Fn_NoteDuScore(const QString &score, int &note)
{
    double v = 0;
    if (!Fn_LitScore(score, v)) return false;
    // A note is on 10: a score past 100 (up to one read as infinity from
    // hundreds of digits) gives 10, never a number the note cannot hold.
    note = int(std::min(std::floor(v / 10.0), 10.0));
    return true;
}

QString Fn_ScriptJournal(const QString &titreFenetre, const QString &rapport, bool libreChoix, const QString &profil)
{
    QList<QPair<QString, QString>> cles{
        {QStringLiteral("[TITRE]"), titreFenetre + QStringLiteral(" - Bilan")},
        {QStringLiteral("[CHFICHIER_ICONE]"), Chemins().dossierBoutons + QStringLiteral("Icone.ico")},
        {QStringLiteral("[TEXTE_RTF]"), rapport},
        {QStringLiteral("[CHFICHIER_TEXTE_RTF]"), QString()},
        {QStringLiteral("[ASPECT_FENETRE]"), QStringLiteral("2")}};
    // The profile key is added only on the free-choice path.
    if (libreChoix) cles.append({QStringLiteral("[PROFIL]"), profil});
    return Fn_ScriptDialogue(cles);
}

QString Fn_ScriptRecommencer(int note)
{
    // Half the note picks the logo image: a note of 4 gives "bilan2.gif".
    const long long k = Fn_ArrondiLoinDeZero(note / 2.0);
    return Fn_ScriptDialogue(
        {{QStringLiteral("[TITRE]"), QStringLiteral("Vous n'avez pas très bien réussi")},
         {QStringLiteral("[TEXTE]"),
          QStringLiteral("Voulez-vous recommencer cet exercice pour essayer de faire mieux ?")},
         {QStringLiteral("[CHFICHIER_LOGO]"),
          Chemins().dossierBoutons + QStringLiteral("bilan") + QString::number(k) + QStringLiteral(".gif")},
         {QStringLiteral("[CHFICHIER_IMAGE_BOUTON_DROIT]"), Chemins().dossierBoutons + QStringLiteral("BtnT_Non.gif")},
         {QStringLiteral("[CHFICHIER_IMAGE_BOUTON_GAUCHE]"),
          Chemins().dossierBoutons + QStringLiteral("BtnT_Oui.gif")}});
}

namespace
{
// A pupils' dialog with one button that tells of a problem.
QString scriptProbleme(const QString &texte)
{
    return Fn_ScriptDialogue(
        {{QStringLiteral("[TITRE]"), QStringLiteral("Problème ") + NomLogiciel},
         {QStringLiteral("[TEXTE]"), texte},
         {QStringLiteral("[CHFICHIER_LOGO]"), Chemins().dossierBoutons + QStringLiteral("LogoAttention.gif")},
         {QStringLiteral("[CHFICHIER_IMAGE_BOUTON_DROIT]"),
          Chemins().dossierBoutons + QStringLiteral("Btn_FlecheDroiteVerte.gif")},
         {QStringLiteral("[CHFICHIER_IMAGE_BOUTON_GAUCHE]"), QString()}});
}
}

QString Fn_ScriptPaquetAbsent()
{
    // "¬" separates the two lines of the message.
    return scriptProbleme(QStringLiteral("Cet exercice n'est pas disponible¬Nous allons passer à la suite."));
}

QString Fn_ScriptModuleAbsent(const QString &genre)
{
    return scriptProbleme(QStringLiteral("Le programme ") + Fn_NomProgrammeModule(genre) +
                          QStringLiteral(" qui fait cet exercice n'est pas installé.¬Prévenez votre enseignant."));
}

bool Fn_ResultatsComptes(const QString &identifiant, bool comptabilise, const QString &profil)
{
    return identifiant != QLatin1String(kIdentifiantAnonyme) && comptabilise && profil == QLatin1String("ELV");
}
