#pragma once
// Lecture d'un texte RTF dans un QTextDocument.
//
// Couvre ce que les programmes de la suite écrivent (en-tête fixe, \par, \fsN,
// \b, \i, \cfN...) et ce qu'un traitement de texte enregistre pour de tels
// textes : tables des polices et des couleurs, \'hh, \uN avec \ucN, \line,
// \tab, alignements, retraits, destinations \* ignorées, images sautées.
//
// Toute entrée est acceptée : ce qui n'est pas du RTF est chargé comme texte
// brut, les erreurs de syntaxe sont sautées, le temps reste linéaire.
// Choix pour \u sans nombre et \u0 : aucun caractère, et rien n'est sauté
// derrière (le rapport d'évaluation écrit "\u Evaluation \u0 " : le mot reste).
#include <QByteArray>
#include <QString>
#include <QStringView>

class QTextDocument;

namespace RtfLecteur
{

// Remplace le contenu du document par le texte lu. Renvoie false quand le
// texte n'est pas du RTF (il est alors chargé tel quel, comme texte brut).
bool Charge(QTextDocument &document, QStringView rtf);

// Octets d'un fichier RTF (page de code Windows-1252) en texte.
QString Fn_TexteDepuisOctets(const QByteArray &octets);

// Vrai quand le texte commence (aux blancs près) par "{\rtf".
bool Fn_EstRTF(QStringView texte);

// Profondeur d'accolades au-delà de laquelle les groupes ne sont plus empilés.
inline constexpr int ProfondeurMax = 4096;

}
