#pragma once
// Numbers read from texts and the rounding rules, named where they are used.
#include <QString>

// Leading numeric part of a text ("12 px" -> 12, "oui" -> 0).
double Fn_Val(const QString &texte);
// A flag is on when its number is not 0.
bool Fn_Flag(const QString &texte);
// A whole number of a document: the leading number, halves to even.
int Fn_Entier(const QString &texte);
// A long long as an int, stopped at the bounds of int.
int Fn_EnInt(long long x);

// The three roundings stop at the bounds of long long (NaN reads 0).
long long Fn_ArrondiBancaire(double x);   // halves to even
long long Fn_ArrondiLoinDeZero(double x); // halves away from zero
long long Fn_ArrondiSuperieur(double x);  // halves up
