#pragma once
// Texts cut into word labels with marks, and their placement in twips; shared
// by the kinds that show a text of clickable words.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

struct MarqueTexte {
    QChar ouvre, ferme;
    QString etiquette; // tag of the words of this mark
};

struct MotTexte {
    QString texte;            // caption (trimmed)
    QString etiquette;        // tag of the mark open when the word ended
    int paragraphesAvant = 0; // paragraph breaks since the previous word
    int espacesAvant = 0;     // spaces since the previous word (in this paragraph)
};

// Cuts the text: CR LF pairs are paragraph breaks; spaces end words except
// inside a marked group; a mark ends the current word; any closing mark
// clears the mark.
QList<MotTexte> Fn_DecoupeMots(const QString &texte, const QList<MarqueTexte> &marques,
                               const QString &etiquetteOrdinaire = QString());

struct MiseEnPage {
    int hautTexte = 0;     // top of the first line (twips)
    int hauteurLigne = 0;  // line height (twips)
    int largeurEspace = 0; // width of a space (twips)
    int largeurFenetre = 10185;
    int marge = 420;
    bool imageVisible = false;
    QRect image; // picture box (twips)
};

// Positions (twips) of the words given their widths.
QList<QPoint> Fn_PlaceMots(const QList<MotTexte> &mots, const QList<int> &largeurs, const MiseEnPage &page);

// Comment of a marked word: the line of the comments from the first occurrence
// of its key (e.g. "<chat>", exact case) to the line's end, with every `ouvre`
// removed and every `ferme` turned into " -> ", `genre` in front and CR LF
// at the end; "" when the key is not there.
QString Fn_LigneCommentaire(const QString &commentaires, const QString &cle, QChar ouvre, QChar ferme,
                            const QString &genre);
