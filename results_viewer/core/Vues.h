#pragma once
// What the summary, the histogram and the per-exercise statistics share: their
// parameters, which results of a member's file they show, the detail of an
// exercise as RTF, the statistics lines.
#include "results_viewer/core/Lecture.h"

#include <QString>
#include <QStringList>
#include <functional>

// Parameters the home hands to a view it opens.
struct ParametresVue {
    QString fichier;
    long long debut = 0, fin = 0; // day numbers, both included
    QString nom, profil;
    bool comparatif = false;
    QString differenceAge;      // months, as passed
    int toleranceCentiemes = 0; // months / 12 × 100, halves to even
};
ParametresVue Fn_LitParametresVue(const QString &script);
QString Fn_ScriptVue(const QString &fichier, long long debut, long long fin, const QString &nom, const QString &profil);

// One result of a member's file as the views read it.
struct Resultat {
    QByteArray brut;     // the line as stored
    long long jour = -1; // its date as a day number
    double score = 0;    // on 100, as stored (not limited)
    bool evaluation = false;
};
// Why a line of a results file is not shown.
enum class Lecture { Montre, HorsPeriode, NonEvaluation, Illisible };
Lecture Fn_LitResultat(QByteArrayView ligne, long long debut, long long fin, bool evaluationsSeules,
                       Resultat &resultat);

// The results a view shows: those of the period (and evaluations only when
// asked), in file order, at most `limite`; lines that cannot be read (no
// existing date, a score that is not a number) are counted apart. The file is
// read to its end.
struct Selection {
    QList<Resultat> resultats;
    int illisibles = 0;
    bool tronquee = false; // more results than the limit
    bool fichierLu = false;
};
Selection Fn_SelectionResultats(const QString &fichier, long long debut, long long fin, bool evaluationsSeules,
                                int limite);

// Detail of an exercise as an RTF document: title and nature, its place in the
// catalogue, its identifier, the version line when asked, the description.
// `avant` and `apres` are paragraphs put before and after (histogram).
QString Fn_DetailRTF(const Enregistrement &r, bool ligneVersion, const QStringList &avant = {},
                     const QStringList &apres = {});
// Values put into an RTF text: \ { } and letters beyond ASCII escaped.
QString Fn_RTF(const QString &texte);

// The statistics line of an exercise in a statistics file: the first whose
// identifier is `identifiant` and, when `version` is given, whose version is it.
Enregistrement Fn_LigneStatistiques(const QString &fichier, const QString &identifiant,
                                    const QString *version = nullptr);
// Sum of the scores and number of results of an age class ("09.50") in a
// statistics line (missing: 0).
void Fn_SommeClasse(const Enregistrement &stat, const QString &classe, double &somme, double &nombre);

// Age classes of the nomenclature: name (5 characters) and label.
struct ClasseAge {
    QString nom, libelle;
};
// False when the file cannot be read. At most `maximum` lines.
bool Fn_LitNomenclature(const QString &fichier, QList<ClasseAge> &classes, int maximum = 37);

// Message shown under a view when lines could not be read.
QString Fn_TexteIllisibles(int n);
