/*
 * Holds the one static table of exercise kinds and lookups over it. Each entry pairs a kind's name
 * with the fields, or else the sign, that identify its packages, a function giving its reading
 * options, and a checker. Each checker is an instantiation of `lit`, which first converts the raw
 * screen fields into the kind's own screen type with Fn_LitChamps and then calls that kind's
 * verification. The table's order is the order in which kinds are tried.
 */
#include "exercises/Genres.h"
#include "exercise_shell/core/Paquet.h"
#include "exercises/associe/ReglesAssocie.h"
#include "exercises/desordrephrase/ReglesDesordrePhrase.h"
#include "exercises/qcm/ReglesQCM.h"
#include "exercises/relietexte/ReglesRelieTexte.h"
#include "exercises/souligne/ReglesSouligne.h"
#include "exercises/surligne/ReglesSurligne.h"
#include "exercises/transforme/ReglesTransforme.h"
#include "exercises/trous/ReglesTrous.h"

namespace
{
// The check is a template argument, so each instantiation is a plain function that fits the
// function-pointer type of Genre::verifie.
template <class EcranGenre, void (*Verifie)(const EcranGenre &, const EcranCommun &, Constats &)>
void lit(const EcranCommun &commun, const ChampsEcran &champs, Constats &c)
{
    Verifie(Fn_LitChamps<EcranGenre>(champs), commun, c);
}

// The highlight check takes no common fields, so this wrapper drops them to fit the signature
// `lit` expects.
void verifieSurligne(const EcranSurligne &e, const EcranCommun &, Constats &c) { Fn_VerifieEcranSurligne(e, c); }

OptionsLecture lectureCommune() { return {}; }

// Association screens read the common fields except the picture.
OptionsLecture lectureAssocie()
{
    OptionsLecture o;
    o.litImage = false;
    return o;
}
}

const QList<Genre> &Fn_Genres()
{
    // Built once, on the first call; as a function-local static its address stays fixed, so
    // Fn_Genre can hand out pointers into it. Kinds with no field of their own give a sign instead
    // ('|' or '/'), the others an empty QChar.
    static const QList<Genre> genres{
        {QStringLiteral("ExoQCM"),
         {QStringLiteral("Texte.Question"), QStringLiteral("Texte.Reponse1")},
         {},
         Fn_LectureQCM,
         lit<EcranQCM, Fn_VerifieEcranQCM>},
        {QStringLiteral("ExoTransforme"),
         {QStringLiteral("Texte.ExerciceDepart"), QStringLiteral("Texte.ExerciceExact")},
         {},
         lectureCommune,
         lit<EcranTransforme, Fn_VerifieEcranTransforme>},
        {QStringLiteral("ExoAssocie"),
         {QStringLiteral("Texte.Table1"), QStringLiteral("Texte.Libelle1"), QStringLiteral("Data.NombreCategories")},
         {},
         lectureAssocie,
         lit<EcranAssocie, Fn_VerifieEcranAssocie>},
        {QStringLiteral("ExoSurligne"),
         {QStringLiteral("Texte.DelimiteurJaune"), QStringLiteral("Texte.DelimiteurRouge"),
          QStringLiteral("Texte.DelimiteurBleu"), QStringLiteral("Texte.DelimiteurVert")},
         {},
         lectureCommune,
         lit<EcranSurligne, verifieSurligne>},
        {QStringLiteral("ExoSouligne"),
         {QStringLiteral("Flag.Barrer")},
         {},
         lectureCommune,
         lit<EcranSouligne, Fn_VerifieEcranSouligne>},
        {QStringLiteral("ExoTrous"),
         {QStringLiteral("Flag.EtiquettesAGlisser"), QStringLiteral("Flag.EtiquettesSequentielles"),
          QStringLiteral("Flag.ToleranceAccents"), QStringLiteral("Flag.ToleranceMajuscules")},
         {},
         lectureCommune,
         lit<EcranTrous, Fn_VerifieEcranTrous>},
        {QStringLiteral("ExoRelieTexte"), {}, u'|', lectureCommune, lit<EcranRelieTexte, Fn_VerifieEcranRelieTexte>},
        {QStringLiteral("ExoDesordrePhrase"),
         {},
         u'/',
         lectureCommune,
         lit<EcranDesordrePhrase, Fn_VerifieEcranDesordrePhrase>},
    };
    return genres;
}

const Genre *Fn_Genre(const QString &nom)
{
    // First exact match on the name; nullptr when no kind has it.
    for (const Genre &g : Fn_Genres())
        if (g.nom == nom) return &g;
    return nullptr;
}

QStringList Fn_NomsGenres()
{
    QStringList noms;
    for (const Genre &g : Fn_Genres())
        noms << g.nom;
    return noms;
}
