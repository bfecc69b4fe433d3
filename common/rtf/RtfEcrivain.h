#pragma once
// Écriture d'un QTextDocument en RTF.
//
// La première ligne est l'en-tête fixe des documents de la suite (Arial en
// police 0, rouge en couleur 1, vert en couleur 2, texte en 10 points),
// complété des polices et couleurs que le document utilise en plus ; le corps
// commence à la ligne suivante, un paragraphe par ligne terminé par "\par ".
// Le texte produit est en ASCII : les lettres accentuées sont écrites \'hh
// (Windows-1252), les autres caractères \uN?.
#include <QString>

class QTextDocument;

namespace RtfEcrivain
{

inline constexpr char EnTete[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\\viewkind4\\uc1\\pard\\f0\\fs20";

// Le document entier en RTF, terminé par "}" (sans fin de ligne après).
QString Fn_TexteRTF(const QTextDocument &document);

// Un texte écrit comme texte RTF (\ { } et caractères hors ASCII échappés).
QString Fn_EchappeTexte(const QString &texte);

// Un corps RTF venu d'ailleurs, rendu sûr à insérer dans un document : une
// accolade fermante sans ouvrante est échappée, les groupes restés ouverts
// sont fermés à la fin. Un corps équilibré est rendu tel quel.
QString Fn_CorpsEquilibre(const QString &corps);

}
