#pragma once
// Association rules without any window: the screen's own fields and what a
// screen must hold.
#include "exercises/regles/Regles.h"
#include <QString>
#include <QStringList>
#include <array>

struct EcranAssocie {
    std::array<QString, 4> Tables;   // items, one per line; LF read as "¬"
    std::array<QString, 4> Libelles; // captions of the category buttons
    std::array<QString, 4> Images;   // file names in the package
    int NombreCategories = 4;
    bool DispositionVerticale = false;
    bool LitChamp(const QString &nom, const QString &valeur);
};
// The items of a table: its lines, blank ones left out, blanks kept.
QStringList Fn_ElementsTable(const QString &table);
void Fn_VerifieEcranAssocie(const EcranAssocie &e, const EcranCommun &commun, Constats &c);
