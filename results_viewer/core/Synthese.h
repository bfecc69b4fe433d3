#pragma once
// The summary of a member's results over a period: the fixed-column table,
// its average, what is printed and the export for a spreadsheet.
#include "results_viewer/core/Vues.h"

#include <QDate>
#include <QString>
#include <QStringList>

inline const QString kEnteteSynthese =
    QStringLiteral("Date     | Age   | Eval | Items | Justes | Faux | Aides | Temps | Score/10");
inline constexpr int kLimiteSynthese = 500;
inline const QString kMessageLimiteSynthese = QStringLiteral("L'affichage est limité à 500 éléments.");

// A line of the table (score limited to 100, shown on 10).
QString Fn_LigneSynthese(const Resultat &r, QChar decimal);

struct TableauSynthese {
    QStringList lignes;
    QList<Resultat> resultats; // indexed like the lines
    QString moyenne;           // "Moyenne : 8.30/10", "" without a line
    int illisibles = 0;
    bool limite = false; // 500 lines listed: the message is shown
};
TableauSynthese Fn_TableauSynthese(const ParametresVue &p, bool evaluationsSeules, QChar decimal);

// References of a line: printed after it, exported with it.
QString Fn_ReferenceImpression(const Enregistrement &r);
QString Fn_ReferenceExport(const Enregistrement &r);

// Export file name: "Bilan_2024_03_05_0A1F_Jean_DUPONT.csv".
QString Fn_NomExport(const QDate &jour, quint16 hasard, const QString &nom);
inline const QString kEnteteCSV = QStringLiteral(
    "\"Date\",\"Age\",\"Evaluation\",\"Items\",\"Justes\",\"Erreurs\",\"Aides\",\"Temps\",\"Score\",\"Titre\",\"type\","
    "\"Exercice\"");
// A line of the export: the table line's columns and the export reference,
// each quoted (a double quote inside a value doubled, so that every line keeps
// its twelve fields).
QString Fn_LigneCSV(const QString &ligneTableau, const QString &referenceExport);
// Writes the export: header and lines, CR LF, Windows-1252. False when the
// file cannot be written.
bool Fn_EcritExport(const QString &chemin, const TableauSynthese &t);

// The printed page as text lines with their kind, in order.
struct LigneImprimee {
    enum Genre { Nom, Periode, Tableau, Moyenne } genre;
    QString texte;
};
QList<LigneImprimee> Fn_PageSynthese(const ParametresVue &p, const TableauSynthese &t);
