#pragma once
// Per-exercise statistics: every exercise met in the results files of the
// establishment, and the averages of the establishment and of the nation per
// age class for one of them.
#include "results_viewer/core/Vues.h"

inline constexpr int kMaxExercices = 1001;
inline constexpr int kMaxClasses = 37;
inline constexpr double kStatBase = 6480, kStatPoint = 288; // twips: average 0, and one point out of 10

struct ExerciceConnu {
    QString cle;            // "livre\tome\chapitre\section\identifiant"
    Enregistrement premier; // first result met with that key
};
struct ListeExercices {
    QList<ExerciceConnu> exercices; // sorted by key
    bool tronquee = false;          // more than kMaxExercices
    int fichiers = 0;
};
// Reads every "*LxBilan.txt" of the folder (names compared ignoring case, in
// name order), line by line. A result whose age is not from 4 to below 20 adds
// nothing.
ListeExercices Fn_ListeExercices(const QString &dossierBilans);
QString Fn_CleExercice(QByteArrayView ligne);

struct BarreClasse {
    bool visible = false;
    double hauteur = 0; // twips
    double moyenne = 0, eleves = 0;
    QString bulle;
};
struct GraphiqueExercice {
    QList<BarreClasse> etablissement, national; // one per class of the nomenclature
};
// `nom`: the tooltip's first word ("Etablissement" or "Global"); a zero
// average gives 50 twips to the establishment's bar, nothing to the nation's.
QList<BarreClasse> Fn_BarresClasses(const Enregistrement &stat, const QList<ClasseAge> &classes, bool etablissement,
                                    QChar decimal);
