#pragma once
// Reads an RTF text into a QTextDocument.
//
// Covers what the suite's programs write (fixed header, \par, \fsN, \b, \i,
// \cfN...) and what a word processor saves for such texts: font and colour
// tables, \'hh, \uN with \ucN, \line, \tab, alignments, indents, ignored \*
// destinations, skipped pictures.
//
// Any input is accepted: what is not RTF is loaded as plain text, syntax errors
// are skipped, time stays linear.
// Choice for \u without a number and \u0: no character, and nothing is skipped
// after it (the evaluation report writes "\u Evaluation \u0 ": the word stays).
#include <QByteArray>
#include <QString>
#include <QStringView>

class QTextDocument;

namespace RtfLecteur
{

// Replaces the document's content with the text read. Returns false when the
// text is not RTF (it is then loaded as it is, as plain text).
bool Charge(QTextDocument &document, QStringView rtf);

// Bytes of an RTF file (Windows-1252 code page) as text.
QString Fn_TexteDepuisOctets(const QByteArray &octets);

// True when the text starts (blanks aside) with "{\rtf".
bool Fn_EstRTF(QStringView texte);

// Brace depth beyond which groups are no longer stacked.
inline constexpr int ProfondeurMax = 4096;

}
