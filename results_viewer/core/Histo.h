#pragma once
// The histogram of a member's results: one bar per result of the period, in
// file order (53 bars, or 30 pairs when compared with the results of pupils
// of about the same age), heights in the window's twips.
#include "results_viewer/core/Vues.h"

// Chart geometry (twips of the frame).
inline constexpr double kHistoBase = 4560, kHistoHaut = 480;
inline constexpr int kBarresSimples = 53, kBarresComparees = 30;
QString Fn_MessageLimiteHisto(int barres); // "L'histogramme sera limité aux 30 premiers éléments."

// Reference of a result: the average on 10 of the statistics line over the
// age classes from age − tolerance to age + tolerance (hundredths of a year,
// classes every quarter from 04.00 to 19.00), and its tooltip ("" without
// any pupil).
struct Reference {
    double moyenne = 0;
    double eleves = 0;
    QString bulle;
};
Reference fn_TailleBarreReference(const Enregistrement &stat, int ageCentiemes, int toleranceCentiemes, QChar decimal);

struct BarreHisto {
    Resultat resultat;
    double hauteur = 0; // twips
    bool reference = false;
    double hauteurReference = 0;
    QString bulleReference;
};
struct Histo {
    QList<BarreHisto> barres;
    QString moyenne; // "Moyenne : 8.30/10"; "" when 0
    int illisibles = 0;
};
// `statistiques`: the statistics file compared with (comparative mode).
Histo Fn_Histo(const ParametresVue &p, bool evaluationsSeules, const QString &statistiques, QChar decimal);

// The detail of bar i: figures, the exercise, the reference.
QString Fn_DetailBarre(const BarreHisto &b, bool ligneVersion, bool comparatif, QChar decimal);
// "Bilan comparatif (population à ± 6 mois d'écart) pour la période du 01/02/2024 au 03/03/2024"
QString Fn_TextePeriodeHisto(const ParametresVue &p);
