#pragma once
// Writes a QTextDocument as RTF.
//
// The first line is the fixed header of the suite's documents (Arial as font 0,
// red as colour 1, green as colour 2, text in 10 points), completed with the
// extra fonts and colours the document uses; the body starts on the next line,
// one paragraph per line ended by "\par ".
// The text produced is ASCII: accented letters are written \'hh
// (Windows-1252), other characters \uN?.
#include <QString>

class QTextDocument;

namespace RtfEcrivain
{

inline constexpr char EnTete[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\\viewkind4\\uc1\\pard\\f0\\fs20";

// The whole document as RTF, ended by "}" (no line end after it).
QString Fn_TexteRTF(const QTextDocument &document);

// A text written as RTF text (\ { } and non-ASCII characters escaped).
QString Fn_EchappeTexte(const QString &texte);

// An RTF body from elsewhere, made safe to insert into a document: a closing
// brace without its opening one is escaped, groups left open are closed at
// the end. A balanced body is returned as it is.
QString Fn_CorpsEquilibre(const QString &corps);

}
