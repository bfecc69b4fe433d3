#pragma once
// The one table of the kinds of exercise: their names, how their module reads
// a screen, the fields that tell a package's kind, and their screen rules.
// A new kind is one folder under exercises/ and one line of this table.
#include "exercises/regles/Regles.h"
#include <QList>
#include <QString>
#include <QStringList>

struct OptionsLecture;

struct Genre {
    QString nom;                 // as progressions name it; its module is "Lx_" + nom
    QStringList champsPropres;   // screen fields that tell a package of this kind
    QChar signe;                 // or a sign of its text, when it has no field of its own
    OptionsLecture (*lecture)(); // how its module reads the common fields
    // Reads the screen's kind fields as the module does, then checks them.
    void (*verifie)(const EcranCommun &commun, const ChampsEcran &champs, Constats &c);
};

// In the order a package's kind is guessed from its fields.
const QList<Genre> &Fn_Genres();
const Genre *Fn_Genre(const QString &nom);
QStringList Fn_NomsGenres();
