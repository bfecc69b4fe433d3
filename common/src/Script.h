#pragma once
// Script texts: lines "[KEY]value" ended by CR LF, stored as Windows-1252.
#include <QString>

QString Fn_ChargeScript(const QString &chemin);
QString Fn_LitValeur(const QString &cle, const QString &texte);
QString Fn_RemplaceValeur(const QString &cle, const QString &texte, const QString &valeur);
// A value made fit for a line-oriented file: CR, LF and the in-line break
// mark "¬" become spaces, and a bracketed name "[KEY]" becomes "(KEY)", so a
// value can neither end its line nor make a key of a stored record (the line
// stays readable by every reader, old ones included). Every writer of such
// files passes its values through it.
QString Fn_ValeurLigne(const QString &valeur);
// Writes the text exactly. Returns false when the file could not be written
// (the file is replaced atomically: a failure leaves the old one whole).
bool SauveScript(const QString &chemin, const QString &texte);

// Reads a file of bytes as Windows-1252 lines ended by CR LF (a lone CR ends
// a line too, a lone LF does not). Shared with every line-file reader.
QString Fn_LitLignesCp1252(const QByteArray &octets);
