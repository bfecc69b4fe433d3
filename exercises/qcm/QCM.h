#pragma once
// Multiple-choice exercises: the rows of a screen and their check, without
// any window (the screen's fields are in ReglesQCM).
#include "exercises/qcm/ReglesQCM.h"
#include "exercise_shell/ui/Verification.h"
#include <QList>
#include <QString>
#include <QStringList>

// The judgement key of an answer row.
enum class CleQCM {
    Aucune,   // no answer text: the row is not shown
    Vrai,     // right
    Possible, // acceptable: neither right nor wrong
    Faux      // wrong
};
// Row i (0 to 4) of a screen: right first, then acceptable, else wrong.
CleQCM Fn_CleQCM(const EcranQCM &e, int i);
// The number of right answers shown (the items of the screen).
int Fn_NbVraisQCM(const EcranQCM &e);
// The number of answer rows shown.
int Fn_NbLignesQCM(const EcranQCM &e);

// A row as the check sees it.
struct LigneQCM {
    QString reponse, commentaire;
    CleQCM cle = CleQCM::Aucune;
    bool cochee = false;
    bool jugee = false; // judged by an earlier check: skipped
};

// What the check does with a row.
enum class IssueQCM {
    Rien,       // not shown, judged earlier, or left alone
    Juste,      // right and ticked: green
    Fausse,     // wrong and ticked: red, struck through
    Acceptable, // acceptable and ticked: magenta
    Oubli       // right, not ticked, final correction: ticked by the program, red
};

struct JugementQCM {
    QList<IssueQCM> issues; // one per row
    int justes = 0, faux = 0;
    QStringList erreurs, oublis;
    QString commentaire;      // comment lines (CR LF)
    bool rienACocher = false; // the screen has no right answer
};
// An ordinary check, or the final correction (evaluation, give-up).
JugementQCM Fn_JugeQCM(const QList<LigneQCM> &lignes, bool final);
// The check's jingles, figures, lists and comments for the shell, one judged
// item per row whose issue is not Rien (in row order), then the reward of a
// screen where nothing was to be ticked; the report lists only when the
// screen ends. `justesEcran` and `nbVrais` are the screen's figures before
// this check.
Verdict Fn_VerdictQCM(const JugementQCM &j, bool final, int justesEcran, int nbVrais);
