/*
 * Cuts a text into words, each tagged by the mark open when the word ends. It places those words
 * on lines in twips, beside an optional picture. It also extracts from a comments text the one
 * line that starts at a given key.
 */
#include "exercise_shell/core/Mots.h"
#include <cmath>

QList<MotTexte> Fn_DecoupeMots(const QString &texteSource, const QList<MarqueTexte> &marques,
                               const QString &etiquetteOrdinaire)
{
    QString texte = texteSource;
    const QChar saut(0xAC);
    // Each CR LF pair becomes one ¬ character, which the loop reads as a paragraph break; a ¬
    // already in the text counts as a break too.
    texte.replace(QStringLiteral("\r\n"), QString(saut));
    QList<MotTexte> mots;
    QString mot;
    int marque = -1;
    int paragraphes = 0, espaces = 0;
    auto termine = [&]() {
        const QString t = mot.trimmed();
        if (!t.isEmpty()) {
            MotTexte m;
            m.texte = t;
            m.etiquette = marque >= 0 ? marques[marque].etiquette : etiquetteOrdinaire;
            m.paragraphesAvant = paragraphes;
            m.espacesAvant = espaces;
            mots.append(m);
            // The counters reset only when a word is emitted, so breaks before an empty piece
            // still count for the next word.
            paragraphes = espaces = 0;
        }
        mot.clear();
    };
    for (const QChar c : texte) {
        int ouvre = -1, ferme = -1;
        for (int i = 0; i < marques.size(); ++i) {
            if (c == marques[i].ouvre) ouvre = i;
            if (c == marques[i].ferme) ferme = i;
        }
        if (c == u' ' && marque < 0) {
            termine();
            ++espaces;
        } else if (ouvre >= 0) {
            termine();
            marque = ouvre;
        } else if (ferme >= 0) {
            termine();
            marque = -1;
        } else if (c == saut) {
            termine();
            ++paragraphes;
            espaces = 0;
        } else {
            mot += c;
        }
    }
    termine();
    return mots;
}

QList<QPoint> Fn_PlaceMots(const QList<MotTexte> &mots, const QList<int> &largeurs, const MiseEnPage &page)
{
    QList<QPoint> positions;
    const int lh = page.hauteurLigne;
    auto debutLigne = [&](int haut) {
        // A line whose top lies below the picture's top minus one line height starts to the right
        // of the picture.
        if (page.imageVisible && haut > page.image.top() - lh)
            return page.image.left() + page.image.width() + page.marge;
        return page.marge;
    };
    int haut = page.hautTexte;
    int x = debutLigne(haut);
    for (int i = 0; i < mots.size(); ++i) {
        const MotTexte &m = mots[i];
        const int w = i < largeurs.size() ? largeurs[i] : 0;
        for (int p = 0; p < m.paragraphesAvant; ++p) {
            // Each paragraph break adds 1.3 line heights: with a line height of 240 twips, it adds
            // 312.
            haut += int(std::lround(lh * 1.3));
            x = debutLigne(haut);
        }
        x += m.espacesAvant * page.largeurEspace;
        // A word wraps when it passes the right margin, 10185 - 420 = 9765 by default, unless it
        // is first on its line. So a word wider than a line is still placed, alone on its line.
        if (x + w > page.largeurFenetre - page.marge && x > debutLigne(haut)) {
            haut += lh;
            x = debutLigne(haut);
        }
        positions.append(QPoint(x, haut));
        x += w;
    }
    return positions;
}

QString Fn_LigneCommentaire(const QString &commentaires, const QString &cle, QChar ouvre, QChar ferme,
                            const QString &genre)
{
    const qsizetype p = cle.isEmpty() ? -1 : commentaires.indexOf(cle);
    if (p < 0) return QString();
    qsizetype fin = commentaires.indexOf(QLatin1Char('\r'), p);
    const qsizetype lf = commentaires.indexOf(QLatin1Char('\n'), p);
    // The line ends at whichever of CR or LF comes first after the key, or at the text's end when
    // neither follows.
    if (fin < 0 || (lf >= 0 && lf < fin)) fin = lf;
    QString ligne = commentaires.mid(p, fin < 0 ? -1 : fin - p);
    ligne.remove(ouvre);
    ligne.replace(ferme, QStringLiteral(" -> "));
    return genre + ligne + QStringLiteral("\r\n");
}
