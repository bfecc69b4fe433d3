#pragma once
// Script texts: lines "[KEY]value" ended by CR LF, stored as Windows-1252.
#include <QString>
#include <QStringView>

// The one way a value is found after its key, for every "[KEY]value" text of
// the suite (script texts as QStringView, stored records as Windows-1252
// bytes): from the first place where the key's text stands up to the end
// mark `fin` (or the end of the text), blanks around removed. Empty when the
// key is absent.
template <class Vue, class Fin>
Vue Fn_ValeurApresCle(Vue texte, Vue cle, Fin fin)
{
    if (cle.isEmpty()) return {};
    const qsizetype p = texte.indexOf(cle);
    if (p < 0) return {};
    qsizetype a = p + cle.size();
    qsizetype b = texte.indexOf(fin, a);
    if (b < 0) b = texte.size();
    while (a < b && texte[a] == u' ')
        ++a;
    while (b > a && texte[b - 1] == u' ')
        --b;
    return texte.sliced(a, b - a);
}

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
