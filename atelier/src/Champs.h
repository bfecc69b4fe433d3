#pragma once
// What the editor shows of a package, kind by kind: the description fields,
// the exercise's parameters and the fields of a screen with the teachers'
// words for them, and the marks a text of the kind may carry.
#include <QList>
#include <QString>
#include <QStringList>

enum class TypeChamp {
    Ligne,   // one line of text
    Texte,   // several lines
    Drapeau, // on (1) or off (0)
    Nombre,  // a whole number within min..max
    Fichier, // a member of the package
    TypePage // "Exercice" or an explanation page
};
enum class SorteFichier { Aucune, Image, Son, Rtf };

// A button that marks the selected words of a text: they are wrapped in
// `ouvre` and `ferme`; with no `ferme`, `ouvre` is put at the cursor.
struct MarqueTexte {
    QString libelle; // the button's caption ("à trouver"...)
    QString ouvre, ferme;
    QString aide; // its tooltip
    QString fond; // the button's colour ("#ffff80"), when the mark is a colour
};

struct ChampEcran {
    QString element; // as the modules read it ("Texte.Exercice")
    QString libelle; // the teachers' word for it
    TypeChamp type = TypeChamp::Ligne;
    SorteFichier sorte = SorteFichier::Aucune;
    int min = 0, max = 0;       // numbers
    QList<MarqueTexte> marques; // texts of a grammar
    QString aide;               // what to write there
};

struct ChampMeta {
    QString groupe;  // "rdf:RDF", "Exe", "Vie"
    QString cle;     // the field in capitals ("DC.TITLE")
    QString element; // how a new field is written ("DC.Title")
    QString libelle;
};

struct ParametreExercice {
    QString element;
    QString libelle;
};

// The kinds by their module's name ("ExoTrous"), in the order of the menus.
QStringList Fn_GenresAtelier();
// The kind in the teachers' words ("Texte à trous"); "" for an unknown kind.
QString Fn_LibelleGenre(const QString &genre);
// Every field a screen of the kind is read with: the common ones the kind
// reads, then its own, in the order of the form.
const QList<ChampEcran> &Fn_ChampsEcran(const QString &genre);
// The field of that element, or null.
const ChampEcran *Fn_ChampEcran(const QString &genre, const QString &element);
// The kind's first own field, where a finding about the screen as a whole goes.
QString Fn_ChampPrincipal(const QString &genre);
const QList<ChampMeta> &Fn_ChampsMeta();
const QList<ParametreExercice> &Fn_ParametresExercice();

// Longest text kept in one field (the modules refuse a longer one).
int Fn_LongueurChampMax();
