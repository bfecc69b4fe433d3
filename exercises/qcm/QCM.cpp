/*
 * Decides each answer row's key from the screen's fields, and judges a check of the ticks without
 * any window. Fn_CleQCM is the one rule for keys; both counts and the window's layout go through
 * it. Fn_JugeQCM turns rows into issues, counts and comment text. Fn_VerdictQCM then turns that
 * judgement into the shell's jingles, figures, report lists and the end of the screen.
 */
#include "exercises/qcm/QCM.h"

CleQCM Fn_CleQCM(const EcranQCM &e, int i)
{
    // An out-of-range index or an empty answer gives Aucune whatever the flags, so flags on an
    // empty row are neither shown nor counted.
    if (i < 0 || i >= int(e.Reponses.size()) || e.Reponses[i].isEmpty()) return CleQCM::Aucune;
    // Vrai is tested first, so a row flagged both right and acceptable counts as right.
    if (e.Vrai[i]) return CleQCM::Vrai;
    if (e.Possible[i]) return CleQCM::Possible;
    return CleQCM::Faux;
}

int Fn_NbVraisQCM(const EcranQCM &e)
{
    int n = 0;
    for (int i = 0; i < int(e.Reponses.size()); ++i)
        n += Fn_CleQCM(e, i) == CleQCM::Vrai;
    return n;
}

int Fn_NbLignesQCM(const EcranQCM &e)
{
    int n = 0;
    for (int i = 0; i < int(e.Reponses.size()); ++i)
        n += Fn_CleQCM(e, i) != CleQCM::Aucune;
    return n;
}

JugementQCM Fn_JugeQCM(const QList<LigneQCM> &lignes, bool final)
{
    JugementQCM j;
    // Starts true and is cleared by any row keyed Vrai, whether judged before or not.
    j.rienACocher = true;
    for (const LigneQCM &l : lignes) {
        if (l.cle == CleQCM::Vrai) j.rienACocher = false;
        IssueQCM issue = IssueQCM::Rien;
        QString prefixe;
        // Rows not shown, and rows judged by an earlier check, keep the issue Rien.
        if (l.cle != CleQCM::Aucune && !l.jugee) {
            switch (l.cle) {
            case CleQCM::Faux:
                if (l.cochee) {
                    issue = IssueQCM::Fausse;
                    j.erreurs << l.reponse;
                    ++j.faux;
                    prefixe = QStringLiteral("-> Réponse fausse : ");
                }
                break;
            case CleQCM::Vrai:
                if (l.cochee) {
                    issue = IssueQCM::Juste;
                    ++j.justes;
                    prefixe = QStringLiteral("-> Réponse exacte : ");
                } else if (final) {
                    issue = IssueQCM::Oubli;
                    j.oublis << l.reponse;
                    ++j.faux;
                }
                break;
            case CleQCM::Possible:
                if (l.cochee) {
                    issue = IssueQCM::Acceptable;
                    prefixe = QStringLiteral("-> Réponse acceptable : ");
                }
                break;
            case CleQCM::Aucune:
                break;
            }
        }
        // Oubli sets no prefix, so it never adds a comment; a ticked row with an empty comment
        // adds none either.
        if (!prefixe.isEmpty() && !l.commentaire.isEmpty())
            j.commentaire += l.reponse + QStringLiteral("\r\n") + prefixe + l.commentaire + QStringLiteral("\r\n\r\n");
        j.issues << issue;
    }
    // Example with keys FFP: no tick leaves faux at 0 and gives the approving line. One wrong tick
    // makes faux 1 and gives the reproach, placed after that row's comment.
    if (j.rienACocher)
        j.commentaire += j.faux > 0
                             ? QStringLiteral("Il ne fallait rien cocher dans cette page !")
                             : QStringLiteral("Bien : il ne fallait effectivement rien cocher dans cette page !");
    return j;
}

Verdict Fn_VerdictQCM(const JugementQCM &j, bool final, int justesEcran, int nbVrais)
{
    Verdict v;
    for (IssueQCM issue : j.issues) {
        switch (issue) {
        case IssueQCM::Rien:
            break;
        case IssueQCM::Juste:
            v.jugements.append({{}, Jingle::Reussi, true});
            break;
        case IssueQCM::Fausse:
        case IssueQCM::Oubli:
            v.jugements.append({{}, Jingle::Echec, true});
            break;
        case IssueQCM::Acceptable:
            v.jugements.append({{}, Jingle::Possible, true});
            break;
        }
    }
    // Nothing was to be ticked and nothing was: the reward, without waiting.
    if (j.rienACocher && j.faux == 0) v.jugements.append({{}, Jingle::Reussi, false});
    v.justes = j.justes;
    v.faux = j.faux;
    v.commentaire = j.commentaire;
    // Example: 2 right answers, 1 found earlier and 1 now gives 1 + 1 ≥ 2, so the screen ends.
    // With no right answer nbVrais is 0, and the first check ends it.
    v.fini = final || justesEcran + j.justes >= nbVrais;
    // The report is written once, when the screen ends, from its last check.
    if (v.fini) {
        // The lists hold this check's errors only, not those of earlier checks of the same screen.
        v.listes << ListeRapport::Erreurs(j.erreurs);
        if (final) v.listes << ListeRapport::Oublis(j.oublis);
    }
    v.notation = Notation::Ecart;
    return v;
}
