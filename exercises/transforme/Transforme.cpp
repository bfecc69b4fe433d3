/*
 * Judges a typed sentence against a screen's normalised answer lists and builds what the shell is
 * told. ReponsesPhrase::De normalises both answer fields with the screen's tolerances.
 * Fn_JugePhrase normalises the typed sentence the same way and looks it up in the exact list
 * first. Fn_VerdictTransforme turns that issue into a sound, an error count, a report line and a
 * comment, and Fn_TexteCorrection gives the correction label's text.
 */
#include "exercises/transforme/Transforme.h"
#include "exercise_shell/core/Paquet.h"
#include <algorithm>

ReponsesPhrase ReponsesPhrase::De(const EcranTransforme &e)
{
    const TolerancesPhrase t = e.Tolerances();
    return {ChaineVersListe(e.TexteExact, t), ChaineVersListe(e.TextePossible, t), t};
}

IssuePhrase Fn_JugePhrase(const QString &saisie, const ReponsesPhrase &r, bool final)
{
    const QString s = Fn_NettoiePhrase(saisie, r.tolerances);
    // An empty answer is never right, even against an empty list entry.
    if (s.isEmpty()) return IssuePhrase::Fausse;
    // The exact list is searched first, so a sentence found in both lists counts as exact.
    if (r.justes.contains(s)) return IssuePhrase::Exacte;
    // On a give-up the possible list is skipped, so a possible sentence is judged wrong there.
    if (!final && r.possibles.contains(s)) return IssuePhrase::Possible;
    return IssuePhrase::Fausse;
}

QString Fn_EntreePhrase(const QString &saisie)
{
    QString t = saisie;
    // CR LF is replaced as a pair before the single characters, so it gives one space, not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return t;
}

Verdict Fn_VerdictTransforme(IssuePhrase issue, const QString &saisie, int points, bool final, const EcranTransforme &e)
{
    Verdict v;
    v.notation = Notation::Points;
    // A possible answer leaves the screen open; only an exact answer or a give-up ends it.
    v.fini = final || issue == IssuePhrase::Exacte;
    Jugement j;
    QString commentaire;
    switch (issue) {
    case IssuePhrase::Exacte:
        j.son = Jingle::Reussi;
        commentaire = e.CommentaireExact;
        break;
    case IssuePhrase::Possible:
        j.son = Jingle::Possible;
        commentaire = e.CommentairePossible;
        v.listes << ListeRapport{QStringLiteral(" ===> Possible :\\cf1  "), {Fn_EntreePhrase(saisie)}};
        break;
    case IssuePhrase::Fausse:
        j.son = Jingle::Echec;
        // A wrong check costs one error, a give-up the screen's points (at
        // least one: a screen of no points given up does not score 100).
        v.faux = final ? std::max(points, 1) : 1;
        v.listes << ListeRapport::Erreurs({Fn_EntreePhrase(saisie)});
        break;
    }
    v.jugements << j;
    if (!commentaire.isEmpty()) {
        // ¬ turns back into CR LF, and a final CR LF is added; an empty comment leaves
        // v.commentaire as it was.
        commentaire.replace(QChar(0xAC), QStringLiteral("\r\n"));
        v.commentaire = commentaire + QStringLiteral("\r\n");
    }
    return v;
}

QString Fn_TexteCorrection(IssuePhrase issue, const QString &saisie, const QString &attendue)
{
    if (issue == IssuePhrase::Exacte) {
        // The typed text gets CR LF line ends, the way the stored answer has them, so an answer
        // typed with plain line feeds still matches and the label stays empty.
        if (Fn_TexteCRLF(QString(saisie).remove(QLatin1Char('\r'))) == attendue) return QString();
        return QStringLiteral("Exact. La réponse attendue était :\n") + attendue;
    }
    return QStringLiteral("La réponse attendue était :\n") + attendue;
}
