/*
 * Builds the field tables that the editor's screen form is made from, and the fixed lists for the
 * package description and the exercise parameters. A kind is known only if it appears in the
 * static list in `descriptions()`. Its screen table is the common fields from `communs` with the
 * kind's own fields from `propres` inserted after the first two. That table is cached once per
 * kind in a static map, which `Fn_ChampEcran` searches. `Fn_ChampPrincipal` rebuilds the own
 * fields to take the first one. Table order is form order, so adding a kind takes a
 * `descriptions()` entry and a `propres` branch.
 */
#include "atelier/src/Champs.h"
#include <QMap>
#include "exercise_shell/core/Paquet.h" // the modules' reading: the limits of a document

namespace
{
using T = TypeChamp;
using S = SorteFichier;

// Fills every member of a ChampEcran. `min` and `max` matter only to Nombre fields, `sorte` only
// to Fichier fields, and `marques` only to Texte fields.
ChampEcran champ(const QString &e, const QString &l, T type, S sorte = S::Aucune, int min = 0, int max = 0,
                 const QList<MarqueTexte> &marques = {}, const QString &aide = {})
{
    ChampEcran c;
    c.element = e;
    c.libelle = l;
    c.type = type;
    c.sorte = sorte;
    c.min = min;
    c.max = max;
    c.marques = marques;
    c.aide = aide;
    return c;
}
// Element names are passed as C strings read as Latin-1, while captions and help are QStrings. A
// caption can therefore carry accents, but an element name must be plain text.
ChampEcran ligne(const char *e, const QString &l, const QString &aide = {})
{
    return champ(QString::fromLatin1(e), l, T::Ligne, S::Aucune, 0, 0, {}, aide);
}
ChampEcran texte(const char *e, const QString &l, const QString &aide = {}, const QList<MarqueTexte> &m = {})
{
    return champ(QString::fromLatin1(e), l, T::Texte, S::Aucune, 0, 0, m, aide);
}
ChampEcran drapeau(const char *e, const QString &l) { return champ(QString::fromLatin1(e), l, T::Drapeau); }
ChampEcran nombre(const char *e, const QString &l, int min, int max)
{
    return champ(QString::fromLatin1(e), l, T::Nombre, S::Aucune, min, max);
}
ChampEcran fichier(const char *e, const QString &l, S s) { return champ(QString::fromLatin1(e), l, T::Fichier, s); }

// What every module reads, in form order; `image` and `montrer` are false
// for the kinds that do not read them.
QList<ChampEcran> communs(bool image, bool montrer)
{
    // The page type and the instruction must stay at indexes 0 and 1, because Fn_ChampsEcran
    // inserts the kind's own fields at index 2. Anything added before them would push the own
    // fields down the form.
    QList<ChampEcran> l{
        champ(QStringLiteral("Data.TypePage"), QStringLiteral("Sorte de page"), T::TypePage),
        texte("Texte.Consigne", QStringLiteral("Consigne")),
        drapeau("Flag.BilanComptabiliser", QStringLiteral("Compte dans le bilan")),
    };
    // False only for ExoQCM, so that kind's table has no "show answers first" flag.
    if (montrer)
        l << drapeau("Flag.MontrerAvantDeCommencer", QStringLiteral("Montrer les réponses avant de commencer"));
    l << ligne("Data.Police", QStringLiteral("Police du texte"), QStringLiteral("Arial si rien n'est indiqué"))
      << nombre("Data.Taille", QStringLiteral("Taille du texte (points)"), 1, 500)
      << drapeau("Flag.Gras", QStringLiteral("Texte en gras"));
    // False only for ExoAssocie, whose own fields carry one picture per category instead of one
    // per screen.
    if (image) l << fichier("Data.ImageFichier", QStringLiteral("Image de l'écran"), S::Image);
    l << fichier("Data.ConsigneSonore.Fichier", QStringLiteral("Consigne orale (son)"), S::Son)
      << nombre("Data.ConsigneSonore.VolumeGauche", QStringLiteral("Volume de la consigne orale à gauche (%)"), 0, 100)
      << nombre("Data.ConsigneSonore.VolumeDroit", QStringLiteral("Volume de la consigne orale à droite (%)"), 0, 100)
      << fichier("Data.AideRTF.Fichier", QStringLiteral("Document d'aide"), S::Rtf)
      << fichier("Data.AideSonore.Fichier", QStringLiteral("Aide orale (son)"), S::Son)
      << nombre("Data.AideSonore.VolumeGauche", QStringLiteral("Volume de l'aide orale à gauche (%)"), 0, 100)
      << nombre("Data.AideSonore.VolumeDroit", QStringLiteral("Volume de l'aide orale à droite (%)"), 0, 100)
      << fichier("Data.Explication.Fichier", QStringLiteral("Document d'explication (page d'explication)"), S::Rtf);
    return l;
}

// Aggregate order matches MarqueTexte: caption, opening mark, closing mark, tooltip, colour. An
// empty `fond` leaves the button with the default style. An empty `ferme` makes the mark an
// insertion at the cursor.
MarqueTexte marque(const QString &libelle, const char *ouvre, const char *ferme, const QString &aide,
                   const char *fond = "")
{
    return {libelle, QString::fromUtf8(ouvre), QString::fromUtf8(ferme), aide, QString::fromLatin1(fond)};
}

// Shared help for "Texte.Commentaires", used by both ExoSurligne and ExoSouligne.
const QString kCommentaires = QStringLiteral(
    "Une ligne par mot commenté : le mot avec ses marques tel qu'il est écrit dans le texte, puis la remarque "
    "(par exemple « <chat> est un nom »).");

// Returns the fields a kind reads on top of the common ones. An unknown kind gets an empty list,
// so its form shows only the common fields and Fn_ChampPrincipal returns "". The first entry of
// each branch is the kind's principal field, so reordering a branch changes where whole-screen
// findings are shown.
QList<ChampEcran> propres(const QString &genre)
{
    QList<ChampEcran> l;
    // Four colour marks, one per highlight category. Each wraps the selection in its own brackets,
    // and the button is painted with the colour given as `fond`.
    if (genre == u"ExoSurligne") {
        l << texte("Texte.Exercice", QStringLiteral("Texte à surligner"),
                   QStringLiteral("Les mots de chaque catégorie entre les marques de sa couleur."),
                   {marque(QStringLiteral("Jaune"), "<", ">", QStringLiteral("Entoure la sélection de < >"), "#ffff80"),
                    marque(QStringLiteral("Rouge"), "{", "}", QStringLiteral("Entoure la sélection de { }"), "#ff8080"),
                    marque(QStringLiteral("Bleu"), "[", "]", QStringLiteral("Entoure la sélection de [ ]"), "#8080ff"),
                    marque(QStringLiteral("Vert"), "(", ")", QStringLiteral("Entoure la sélection de ( )"), "#80ff80")})
          << ligne("Texte.DelimiteurJaune", QStringLiteral("Catégorie jaune"),
                   QStringLiteral("Vide : couleur non utilisée"))
          << ligne("Texte.DelimiteurRouge", QStringLiteral("Catégorie rouge"),
                   QStringLiteral("Vide : couleur non utilisée"))
          << ligne("Texte.DelimiteurBleu", QStringLiteral("Catégorie bleue"),
                   QStringLiteral("Vide : couleur non utilisée"))
          << ligne("Texte.DelimiteurVert", QStringLiteral("Catégorie verte"),
                   QStringLiteral("« Hors sélection » : les mots verts sont des pièges à ne pas surligner"))
          << texte("Texte.Commentaires", QStringLiteral("Commentaires des mots"), kCommentaires);
    } else if (genre == u"ExoTrous") {
        // The single "Trou" mark wraps the selection in angle brackets. It has no colour, so its
        // button keeps the default style.
        l << texte("Texte.Exercice", QStringLiteral("Texte à trous"),
                   QStringLiteral("La réponse de chaque trou entre « < » et « > »."),
                   {marque(QStringLiteral("Trou"), "<", ">", QStringLiteral("Fait un trou de la sélection"))})
          << ligne("Texte.Intrus", QStringLiteral("Étiquettes intruses"),
                   QStringLiteral("Séparées par « | » ; seulement avec des étiquettes"))
          << drapeau("Flag.EtiquettesAGlisser", QStringLiteral("Réponses en étiquettes à faire glisser"))
          << drapeau("Flag.EtiquettesSequentielles", QStringLiteral("Réponses en étiquettes, une à la fois"))
          << drapeau("Flag.ToleranceAccents", QStringLiteral("Accepter les erreurs d'accents"))
          << drapeau("Flag.ToleranceMajuscules", QStringLiteral("Accepter les erreurs de majuscules"));
    } else if (genre == u"ExoQCM") {
        l << texte("Texte.Question", QStringLiteral("Question"));
        // Five answer slots, each with four fields whose names end in the slot number. For i = 3
        // this gives Texte.Reponse3, Flag.ReponseVrai3, Flag.ReponsePossible3 and
        // Texte.Commentaire3.
        for (int i = 1; i <= 5; ++i) {
            const QByteArray n = QByteArray::number(i);
            l << ligne(("Texte.Reponse" + n).constData(), QStringLiteral("Réponse %1").arg(i))
              << drapeau(("Flag.ReponseVrai" + n).constData(), QStringLiteral("Réponse %1 exacte").arg(i))
              << drapeau(("Flag.ReponsePossible" + n).constData(), QStringLiteral("Réponse %1 acceptable").arg(i))
              << texte(("Texte.Commentaire" + n).constData(), QStringLiteral("Commentaire de la réponse %1").arg(i));
        }
        // Added after all five answer slots, so the RTF document comes last among the QCM's own
        // fields.
        l << fichier("Data.DocumentRTF.Fichier", QStringLiteral("Document à lire (RTF)"), S::Rtf);
    } else if (genre == u"ExoTransforme") {
        // A mark with no closing text, so its button inserts "|" at the cursor rather than
        // wrapping a selection. The same mark is given to both answer fields.
        const MarqueTexte ou =
            marque(QStringLiteral("Autre réponse"), "|", "", QStringLiteral("Sépare deux réponses (|)"));
        l << texte("Texte.ExerciceDepart", QStringLiteral("Phrase de départ"))
          << texte("Texte.ExerciceExact", QStringLiteral("Réponses exactes"),
                   QStringLiteral("Séparées par « | » ; la première est montrée à l'élève."), {ou})
          << texte("Texte.ExercicePossible", QStringLiteral("Réponses acceptables"),
                   QStringLiteral("Séparées par « | »."), {ou})
          << texte("Texte.CommentaireExact", QStringLiteral("Commentaire d'une réponse exacte"))
          << texte("Texte.CommentairePossible", QStringLiteral("Commentaire d'une réponse acceptable"))
          << nombre("Data.NbPoints", QStringLiteral("Points de l'écran"), 0, 100)
          << drapeau("Flag.ToleranceAccents", QStringLiteral("Accepter les erreurs d'accents"))
          << drapeau("Flag.ToleranceMajuscules", QStringLiteral("Accepter les erreurs de majuscules"))
          << drapeau("Flag.TolerancePonctuation", QStringLiteral("Accepter les erreurs de ponctuation"))
          << drapeau("Flag.ToleranceSautsLignes", QStringLiteral("Accepter les retours à la ligne"));
    } else if (genre == u"ExoAssocie") {
        // The spin box allows 1 to 4 categories, but the loop below always creates the fields of
        // all four. Unused categories simply stay empty.
        l << nombre("Data.NombreCategories", QStringLiteral("Nombre de catégories"), 1, 4);
        for (int i = 1; i <= 4; ++i) {
            const QByteArray n = QByteArray::number(i);
            l << ligne(("Texte.Libelle" + n).constData(), QStringLiteral("Nom de la catégorie %1").arg(i))
              << texte(("Texte.Table" + n).constData(), QStringLiteral("Éléments de la catégorie %1").arg(i),
                       QStringLiteral("Un élément par ligne."))
              << fichier(("Data.ImageFichier" + n).constData(), QStringLiteral("Image de la catégorie %1").arg(i),
                         S::Image);
        }
        // Comes after the four category groups, so it is the last of ExoAssocie's own fields.
        l << drapeau("Flag.DispositionVerticale", QStringLiteral("Catégories les unes sous les autres"));
    } else if (genre == u"ExoSouligne") {
        // Three wrapping marks with no colour: words to find, acceptable words, and traps.
        l << texte(
                 "Texte.Exercice", QStringLiteral("Texte à souligner"),
                 QStringLiteral("Les mots à trouver entre « < » et « > », les acceptables entre « [ » et « ] », "
                                "les pièges entre « { » et « } »."),
                 {marque(QStringLiteral("à trouver"), "<", ">", QStringLiteral("Mot à souligner : < >")),
                  marque(QStringLiteral("acceptable"), "[", "]", QStringLiteral("Mot qu'on peut souligner : [ ]")),
                  marque(QStringLiteral("piège"), "{", "}", QStringLiteral("Mots à ne pas souligner, groupés : { }"))})
          << drapeau("Flag.Barrer", QStringLiteral("Barrer les mots au lieu de les souligner"))
          << texte("Texte.Commentaires", QStringLiteral("Commentaires des mots"), kCommentaires);
    } else if (genre == u"ExoDesordrePhrase") {
        // An insertion mark: its button puts "/" at the cursor to split the sentence into pieces.
        const MarqueTexte coupe =
            marque(QStringLiteral("Couper ici"), "/", "", QStringLiteral("Sépare deux morceaux (/)"));
        l << texte("Texte.Exercice", QStringLiteral("Phrase à remettre en ordre"),
                   QStringLiteral("Les morceaux dans le bon ordre, séparés par « / »."), {coupe})
          << ligne("Texte.Intrus", QStringLiteral("Morceaux intrus"), QStringLiteral("Séparés par « / »."));
    } else if (genre == u"ExoRelieTexte") {
        // ExoRelieTexte has a single own field. Its "|" mark is inserted at the cursor between a
        // sentence's start and its end.
        l << texte("Texte.Exercice", QStringLiteral("Phrases à relier"),
                   QStringLiteral("Une phrase par ligne : le début, « | », puis la fin."),
                   {marque(QStringLiteral("Couper ici"), "|", "", QStringLiteral("Sépare le début de la fin (|)"))});
    }
    return l;
}

// Pairs a kind's module name with its caption for teachers. `genre` points to a string literal, so
// it needs no copy.
struct Description {
    const char *genre;
    QString libelle;
};
const QList<Description> &descriptions()
{
    // Built on first call. Its order is the menu order returned by Fn_GenresAtelier, and the
    // dialogs in FenetreAtelier map a chosen caption back to a kind through this shared order.
    static const QList<Description> d{
        {"ExoSurligne", QStringLiteral("Surligner des mots en couleurs")},
        {"ExoTrous", QStringLiteral("Texte à trous")},
        {"ExoQCM", QStringLiteral("Questions à choix multiples")},
        {"ExoTransforme", QStringLiteral("Transformer une phrase")},
        {"ExoAssocie", QStringLiteral("Classer dans des catégories")},
        {"ExoSouligne", QStringLiteral("Souligner ou barrer des mots")},
        {"ExoDesordrePhrase", QStringLiteral("Phrase en désordre")},
        {"ExoRelieTexte", QStringLiteral("Relier des débuts et des fins de phrases")},
    };
    return d;
}
} // namespace

// Copies the module names in description order. Each call builds a new list.
QStringList Fn_GenresAtelier()
{
    QStringList l;
    for (const Description &d : descriptions())
        l << QString::fromLatin1(d.genre);
    return l;
}

// Linear search over the eight descriptions. The comparison is case-sensitive, so "exotrous" is
// unknown and gives "".
QString Fn_LibelleGenre(const QString &genre)
{
    for (const Description &d : descriptions())
        if (genre == QLatin1String(d.genre)) return d.libelle;
    return {};
}

// Any kind, even an unknown one, is cached on its first request and never removed. Fn_ChampEcran
// hands out pointers into these lists.
const QList<ChampEcran> &Fn_ChampsEcran(const QString &genre)
{
    static QMap<QString, QList<ChampEcran>> tables;
    if (!tables.contains(genre)) {
        // The multiple-choice module does not read the "show first" flag; the
        // sorting module reads no picture of the screen (one per category).
        // The page type and the instruction, then the kind's own fields, then
        // the other common ones.
        QList<ChampEcran> l = communs(genre != u"ExoAssocie", genre != u"ExoQCM");
        const QList<ChampEcran> p = propres(genre);
        // Inserting at 2 + i keeps the own fields in their own order, one after another, between
        // the instruction and the third common field.
        for (qsizetype i = 0; i < p.size(); ++i)
            l.insert(2 + i, p[i]);
        tables.insert(genre, l);
    }
    return tables[genre];
}

// Linear search of the cached table. The pointer refers to an entry of that cache, so it stays
// usable while the cache keeps the kind.
const ChampEcran *Fn_ChampEcran(const QString &genre, const QString &element)
{
    for (const ChampEcran &c : Fn_ChampsEcran(genre))
        if (c.element == element) return &c;
    return nullptr;
}

// Builds the own fields afresh rather than reading the cache. This gives "Texte.Exercice" for the
// text kinds, "Texte.Question" for ExoQCM, "Texte.ExerciceDepart" for ExoTransforme and
// "Data.NombreCategories" for ExoAssocie.
QString Fn_ChampPrincipal(const QString &genre)
{
    const QList<ChampEcran> l = propres(genre);
    return l.isEmpty() ? QString() : l.first().element;
}

// Each entry holds a group, the capitalised key, the spelling used when the field is first
// written, and the caption. The editor keys its description boxes by `cle` and passes that same
// key to ChangeMeta.
const QList<ChampMeta> &Fn_ChampsMeta()
{
    static const QList<ChampMeta> l{
        {QStringLiteral("rdf:RDF"), QStringLiteral("DC.TITLE"), QStringLiteral("DC.Title"), QStringLiteral("Titre")},
        {QStringLiteral("rdf:RDF"), QStringLiteral("DC.IDENTIFIER"), QStringLiteral("DC.Identifier"),
         QStringLiteral("Identifiant")},
        {QStringLiteral("rdf:RDF"), QStringLiteral("DC.DESCRIPTION"), QStringLiteral("DC.Description"),
         QStringLiteral("Description")},
        {QStringLiteral("Exe"), QStringLiteral("EXE.LIVRE"), QStringLiteral("EXE.Livre"), QStringLiteral("Livre")},
        {QStringLiteral("Exe"), QStringLiteral("EXE.TOME"), QStringLiteral("EXE.Tome"), QStringLiteral("Tome")},
        {QStringLiteral("Exe"), QStringLiteral("EXE.CHAPITRE"), QStringLiteral("EXE.Chapitre"),
         QStringLiteral("Chapitre")},
        {QStringLiteral("Exe"), QStringLiteral("EXE.SECTION"), QStringLiteral("EXE.Section"),
         QStringLiteral("Section")},
        {QStringLiteral("Exe"), QStringLiteral("EXE.NATURE"), QStringLiteral("EXE.Nature"),
         QStringLiteral("Nature de l'exercice")},
        {QStringLiteral("Exe"), QStringLiteral("EXE.TITRE"), QStringLiteral("EXE.Titre"),
         QStringLiteral("Titre de l'exercice")},
        {QStringLiteral("Exe"), QStringLiteral("EXE.NIVEAUCLASSE"), QStringLiteral("EXE.NiveauClasse"),
         QStringLiteral("Niveau de classe")},
        {QStringLiteral("Vie"), QStringLiteral("VIE.VERSION"), QStringLiteral("VIE.Version"),
         QStringLiteral("Version (fois 100)")},
        {QStringLiteral("Vie"), QStringLiteral("VIE.ETAT"), QStringLiteral("VIE.Etat"), QStringLiteral("État")},
    };
    return l;
}

// Exercise-wide flags shown as check boxes under the description. Their elements are passed to
// ChangeParametre and Parametre.
const QList<ParametreExercice> &Fn_ParametresExercice()
{
    static const QList<ParametreExercice> l{
        {QStringLiteral("Flag.OrdreAleatoire"), QStringLiteral("Écrans dans un ordre au hasard")},
        {QStringLiteral("Flag.Evaluation"), QStringLiteral("Mode évaluation (un seul essai)")},
        {QStringLiteral("Flag.PasserEcran"), QStringLiteral("Bouton « Langue au chat » sur les pages d'exercice")},
    };
    return l;
}

// Returns the constant the modules' reading code declares, so the editor cuts text at the same
// length the modules accept.
int Fn_LongueurChampMax() { return kCaracteresChampMax; }
