/*
 * Runs one step of a progression, or one free-choice exercise, for the logged-in member. It reads
 * the current line from the walk state, launches the module through Fn_LanceExercice and turns its
 * score into a note on 10. It then stores the result when the member counts, shows the journal and
 * moves the place on. The walk state and retry flags are references into the owner's
 * EtatProgression, so every change made here is the owner's. Each window callback is tested before
 * use, so any of them may be left empty.
 */
#include "main_program/boucle/Boucle.h"
#include "common/core/Echange.h"

#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "main_program/boucle/Lancement.h"
#include "common/core/Script.h"

#include <QDateTime>

namespace
{
const QString CRLF = QStringLiteral("\r\n");
}

void Boucle::ChargeSuivi()
{
    // The progress file path is rebuilt from Membre on each call, so Membre must be set before
    // ChargeSuivi or avance runs.
    Suivi.CheminSuivi = Fn_CheminSuivi(Chemins().dossierBilans, Membre.IdentifiantMembre);
    Suivi.ChargeSuivi();
    if (m_ui.activeSuite) m_ui.activeSuite(Suivi.SuiteActive);
    if (const auto texte = Suivi.Affiche_Informations(); texte && m_ui.descriptif) m_ui.descriptif(*texte);
}

void Boucle::avance()
{
    Suivi.CheminSuivi = Fn_CheminSuivi(Chemins().dossierBilans, Membre.IdentifiantMembre);
    Suivi.Incremente_Pointeur();
    if (m_ui.activeSuite) m_ui.activeSuite(Suivi.SuiteActive);
    if (const auto texte = Suivi.Affiche_Informations(); texte && m_ui.descriptif) m_ui.descriptif(*texte);
}

void Boucle::stocke(const QString &resultat)
{
    // Only a pupil counts: profile "ELV", ComptabiliseBilan set and not the anonymous identifier.
    // Anyone else runs exercises without storing anything.
    if (!Fn_ResultatsComptes(Membre.IdentifiantMembre, Membre.ComptabiliseBilan, Membre.ProfilMembre)) return;
    const CompteRenduBilan compte =
        SauveBilans(Chemins(), resultat, Membre, QDateTime::currentDateTime(), m_ui.attente);
    // The window hears about storing only when there is an error or a remark to show.
    if (m_ui.compteRendu && (!compte.erreur.isEmpty() || !compte.attention.isEmpty())) m_ui.compteRendu(compte);
}

void Boucle::Btn_Suite()
{
    const QString ligne = Suivi.LigneCourante();
    const QString cles = Fn_LigneEnCles(ligne);
    // A "Libre choix" header does not move the place: the window opens the list, and the chosen
    // line comes back through Btn_LibreChoixOk.
    if (Fn_LitValeur(QStringLiteral("[TYPE]"), cles) == QStringLiteral("Libre choix")) {
        if (m_ui.ouvreLibreChoix) m_ui.ouvreLibreChoix();
        return;
    }
    if (ligne.startsWith(QStringLiteral("[EXERCICE]"))) {
        const QString paquet = Fn_PaquetDeLigne(cles);
        if (!Fn_FichierExiste(Fn_CheminReel(paquet))) {
            if (m_ui.dialogue) m_ui.dialogue(Fn_ScriptPaquetAbsent());
            // A missing package counts as a note of 10, so a following "# Si note" line sees a top
            // note rather than the previous exercise's.
            Suivi.NoteDerniere = 10;
            avance();
            return;
        }
        const QString genre = Fn_LitValeur(QStringLiteral("[EXERCICE]"), cles);
        // Without its program the step cannot run: say which one is missing.
        const bool moduleAbsent = !Fn_ModuleInstalle(genre);
        if (moduleAbsent && m_ui.dialogue) m_ui.dialogue(Fn_ScriptModuleAbsent(genre));
        const auto resultat =
            moduleAbsent
                ? std::nullopt
                : Fn_LanceExercice(genre,
                                   Fn_ScriptLancementProgression(
                                       Fn_CheminReel(paquet), Membre.NomMembre + QLatin1Char(' ') + Membre.PrenomMembre,
                                       NiveauExercice),
                                   m_ui.cacheFenetre, m_ui.montreFenetre);
        // With no result, "&Suite" is disabled and the place is not moved, so the same step runs
        // again next time.
        if (!resultat) {
            if (m_ui.activeSuite) m_ui.activeSuite(false);
            if (m_ui.descriptif)
                m_ui.descriptif((moduleAbsent
                                     ? CRLF + QStringLiteral("Programme absent : ") + Fn_NomProgrammeModule(genre)
                                     : QString()) +
                                CRLF + QStringLiteral("On reprendra à cet endroit la prochaine fois."));
            return;
        }
        // Stored, and the place moved, before the report is shown: a session
        // closed while the pupil reads it loses nothing.
        int note = 0;
        const bool aUnScore = Fn_NoteDuScore(Fn_ScoreResultat(*resultat), note);
        // A result without a readable score is neither stored nor noted. NoteDerniere then keeps
        // its earlier value for the retry test and for jumps.
        if (aUnScore) {
            stocke(*resultat);
            Suivi.NoteDerniere = note;
        }
        // With ProposeRecommencer set and no retry yet, a note of 4 leaves the place where it is
        // and offers a retry, while a note of 7 clears the flag and moves on.
        const bool offre = Suivi.NoteDerniere < 5 && ProposeRecommencer && !DejaRecommence;
        if (!offre) {
            DejaRecommence = false;
            avance();
        }
        if (aUnScore && m_ui.journal)
            m_ui.journal(
                Fn_ScriptJournal(m_ui.titreFenetre ? m_ui.titreFenetre() : NomLogiciel, Fn_RapportResultat(*resultat)),
                true);
        if (!offre) return;
        // "gauche" is the Oui button of Fn_ScriptRecommencer. With DejaRecommence set, a second
        // low note gets no new offer.
        const QString reponse = m_ui.dialogue ? m_ui.dialogue(Fn_ScriptRecommencer(Suivi.NoteDerniere)) : QString();
        if (reponse == QStringLiteral("gauche")) {
            DejaRecommence = true;
            return; // the same exercise runs at the next "&Suite"
        }
        DejaRecommence = false;
    }
    // Message, pause and other non-exercise lines reach here directly and only move the place.
    avance();
}

// A free choice never moves the place and never offers a retry. Nothing happens when the module
// leaves no result or no readable score, and the journal opens non-modal with the member's
// profile.
void Boucle::Btn_LibreChoixOk(const QString &ligne)
{
    const QString cles = Fn_LigneEnCles(ligne);
    const auto resultat =
        Fn_LanceExercice(Fn_LitValeur(QStringLiteral("[EXERCICE]"), cles),
                         Fn_ScriptLancementLibreChoix(Fn_CheminReel(Fn_PaquetDeLigne(cles)),
                                                      Membre.NomMembre + QLatin1Char(' ') + Membre.PrenomMembre,
                                                      NiveauExercice, SonActif),
                         m_ui.cacheFenetre, m_ui.montreFenetre);
    int note = 0;
    if (!resultat || !Fn_NoteDuScore(Fn_ScoreResultat(*resultat), note)) return;
    stocke(*resultat);
    if (m_ui.journal)
        m_ui.journal(Fn_ScriptJournal(m_ui.titreFenetre ? m_ui.titreFenetre() : NomLogiciel,
                                      Fn_RapportResultat(*resultat), true, Membre.ProfilMembre),
                     false);
}
