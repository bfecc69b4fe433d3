#pragma once
// Windows-1252 text: one byte per character. Bytes that the code page leaves
// undefined map to the same-numbered control character; characters it cannot
// encode become '?'.
#include <QByteArray>
#include <QString>

namespace Cp1252
{
QString decode(const QByteArray &octets);
QByteArray encode(const QString &texte);
// Code 0..255 of a character in the code page, or -1 when it has none.
int code(QChar c);
QChar caractere(int code);
}
