#pragma once
// The exercise catalogue: progression files and their headers, the
// establishment's list of offered progressions ("Liste_Exercices.txt"),
// the free-choice list and its printable form.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

inline constexpr int kLargeurProgression = 100;
inline constexpr QChar kSautEnLigne = QChar(0xAC); // "¬": a line break inside one line
QString Fn_NomListeExercices();                    // "Liste_Exercices.txt"

// Lines of a text file (Windows-1252, CR LF); no trailing empty line.
QStringList Fn_LitLignes(const QString &chemin);
// A progression line as a script text ("¬" become CR LF).
QString Fn_LigneEnScript(const QString &ligne);

// Entry of the progression list: description + " (" + type + ") " on 100
// characters, then the file name.
QString Fn_EntreeProgression(const QString &description, const QString &type, const QString &fichier);
QString Fn_FichierDeProgression(const QString &entree); // characters from 101 on
// Entries of every ".txt" file of the progressions folder, sorted.
QStringList Fn_ScanneProgressions(const QString &dossierProgressions);
// Text of "Liste_Exercices.txt" for these entries, every one offered.
QString Fn_TexteListeExercices(const QStringList &entrees);
// Entries offered to pupils: lines beginning with "1", without that flag.
QStringList Fn_ProgressionsOffertes(const QString &cheminListe);

// The module list as the selection window edits it: (offered, entry).
using ListeModules = QList<QPair<bool, QString>>;
ListeModules Fn_LitModules(const QString &cheminListe);
QString Fn_TexteModules(const ListeModules &modules);

// Full path of the package named by an exercise line.
QString Fn_CheminPaquet(const QString &dossierVolumes, const QString &ligne);

// The free-choice list of a "Libre choix" progression.
struct LibreChoix {
    QString description;
    QStringList entrees; // headings and "=> titre (fichier)" lines, in file order
    QStringList script;  // fichier + "¬" + raw line, sorted
};
LibreChoix Fn_ChargeLibreChoix(const QString &chemin);
inline const QString kMarqueExercice = QString(20, QLatin1Char(' ')) + QStringLiteral("=> ");
// The line of the hidden script list (fichier + "¬" + raw line) for an
// entry of the free-choice list; "" for a heading or an unknown file.
QString Fn_LigneDeEntree(const LibreChoix &liste, const QString &entree);
// Text of the printable list ("LibreChoix.txt"); the pupil's name heads it
// when given.
QString Fn_TexteImprimable(const QString &nomEleve, const QString &description, const QStringList &entrees);
