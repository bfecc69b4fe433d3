/*
 * Converts a QTextDocument into RTF through an Ecrivain built afresh for each call of Fn_TexteRTF.
 * A first pass over every block and fragment collects fonts and colours into tables. A second pass
 * writes the body: \pard appears only when a block's paragraph format differs from the last one
 * written, and bascule writes only the character control words that changed between fragments. The
 * header with the font and colour tables is built last and placed in front of the body.
 * Fn_EchappeTexte escapes fragment text and font names; Fn_CorpsEquilibre repairs the braces of an
 * RTF body taken from elsewhere.
 */
#include "common/rtf/RtfEcrivain.h"

#include "common/core/Cp1252.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

#include <cmath>

namespace
{

// Character format as written: police indexes polices, couleur and surlignage index the colour
// table with 0 meaning none, taille is in half points, and position 0, 1 or 2 is normal,
// superscript or subscript. The defaults match the header's \f0\fs20, so an Arial 10-point first
// fragment needs no control word.
struct Caractere {
    int police = 0, taille = 20, couleur = 0, surlignage = 0, position = 0;
    bool gras = false, italique = false, souligne = false, barre = false;
};

// Paragraph format in twips; alignement 0 to 3 indexes the left, centre, right and justified
// words. The defaults equal the header's \pard, so a plain first block writes no \pard.
struct Paragraphe {
    int alignement = 0, gauche = 0, droite = 0, premiere = 0, avant = 0, apres = 0;
    bool operator==(const Paragraphe &) const = default;
};

const QString kArial = QStringLiteral("Arial");

class Ecrivain
{
public:
    explicit Ecrivain(const QTextDocument &d) : doc(d)
    {
        // Font 0 and colours 1 and 2 are preloaded to match the fixed header, so their indices
        // stay those of the suite's documents.
        polices << kArial;
        couleurs << QColor(255, 0, 0) << QColor(0, 128, 0);
        const qreal p = doc.defaultFont().pointSizeF();
        // pointSizeF gives -1 for a font sized in pixels; 10 points is then used, which is the
        // header's \fs20.
        tailleDefaut = p > 0 ? p : 10.0;
    }

    QString ecrit()
    {
        // first pass: the formats, for the tables
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            // The block's own char format is counted as well, because an empty paragraph carries
            // its format only there.
            caractere(b.charFormat());
            for (auto it = b.begin(); !it.atEnd(); ++it)
                caractere(it.fragment().charFormat());
        }
        QString corps;
        Caractere courant;
        Paragraphe parCourant;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            const Paragraphe par = paragraphe(b.blockFormat());
            // For example, two centred blocks in a row: only the first one writes \pard\qc.
            if (!(par == parCourant)) {
                corps += QStringLiteral("\\pard");
                static const char *const alignements[] = {"", "\\qc", "\\qr", "\\qj"};
                // Each measure is written only when it is nonzero, e.g. a 300-twip left indent
                // gives \li300 and a zero right indent gives nothing.
                corps += QLatin1String(alignements[par.alignement]);
                auto nombre = [&](const char *mot, int v) {
                    if (v) corps += QLatin1String(mot) + QString::number(v);
                };
                nombre("\\li", par.gauche);
                nombre("\\ri", par.droite);
                nombre("\\fi", par.premiere);
                nombre("\\sb", par.avant);
                nombre("\\sa", par.apres);
                // The space ends the last control word, so text that follows is not read as part
                // of it.
                corps += u' ';
                parCourant = par;
            }
            // A block's length counts its closing separator, so a length of 1 means an empty
            // paragraph.
            const bool vide = b.length() <= 1;
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                bascule(corps, courant, caractere(f.charFormat()));
                corps += RtfEcrivain::Fn_EchappeTexte(f.text());
            }
            // \par separates paragraphs rather than ending them: the last paragraph gets only a
            // line end, or nothing when it is empty, so no trailing empty paragraph is written.
            if (b.next().isValid()) {
                // An empty paragraph has no fragment. Switching to the block's char format before
                // \par keeps the line's font and size; e.g. an empty 14-point line gives \fs28
                // then \par.
                if (vide) bascule(corps, courant, caractere(b.charFormat()));
                corps += QStringLiteral("\\par \r\n");
            } else if (!vide) {
                corps += QStringLiteral("\r\n");
            }
        }

        QString rtf =
            QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}");
        // Index 0 comes from the header literal, and extra fonts start at 1. Semicolons are
        // removed because ';' ends a name in \fonttbl.
        for (int k = 1; k < polices.size(); ++k) {
            QString nom = polices[k];
            nom.remove(u';');
            rtf += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(k).arg(RtfEcrivain::Fn_EchappeTexte(nom));
        }
        // The empty entry before the first colour is index 0, which is why indexCouleur returns k
        // + 1.
        rtf += QStringLiteral("}{\\colortbl ;");
        for (const QColor &c : couleurs)
            rtf += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        // The body starts after \pard\f0\fs20, the state that courant and parCourant assume at the
        // start.
        rtf += QStringLiteral("}\\viewkind4\\uc1\\pard\\f0\\fs20\r\n");
        rtf += corps;
        rtf += u'}';
        return rtf;
    }

private:
    const QTextDocument &doc;
    QStringList polices;
    QList<QColor> couleurs;
    qreal tailleDefaut = 10.0;

    int indexPolice(const QString &nom)
    {
        // An unnamed family maps to font 0. Matching is case-insensitive, so "arial" reuses index
        // 0 instead of adding an entry.
        if (nom.isEmpty()) return 0;
        for (int k = 0; k < polices.size(); ++k)
            if (polices[k].compare(nom, Qt::CaseInsensitive) == 0) return k;
        polices << nom;
        return int(polices.size() - 1);
    }

    int indexCouleur(const QBrush &brosse)
    {
        // No brush gives 0, i.e. no colour word. Colours are matched by RGB alone; alpha is
        // dropped from stored entries.
        if (brosse.style() == Qt::NoBrush) return 0;
        const QColor c = brosse.color().toRgb();
        for (int k = 0; k < couleurs.size(); ++k)
            if (couleurs[k].rgb() == c.rgb()) return k + 1;
        // The 1-based index of the new entry, e.g. 3 for the first colour added after red and
        // green.
        couleurs << QColor(c.red(), c.green(), c.blue());
        return int(couleurs.size());
    }

    Caractere caractere(const QTextCharFormat &f)
    {
        Caractere c;
        const QString famille = f.fontFamilies().toStringList().value(0);
        c.police = indexPolice(famille);
        // Example: 10.5 points gives lround(21) = 21, hence \fs21. The 2..3276 range matches the
        // reader's cap on \fs.
        const qreal points = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : tailleDefaut;
        c.taille = std::clamp(int(std::lround(points * 2)), 2, 3276);
        // DemiBold or heavier is written as bold; any lighter weight is written as not bold.
        c.gras = f.fontWeight() >= QFont::DemiBold;
        c.italique = f.fontItalic();
        c.souligne = f.fontUnderline();
        c.barre = f.fontStrikeOut();
        // Only brushes the format sets explicitly count; otherwise 0 keeps the default colour.
        if (f.hasProperty(QTextFormat::ForegroundBrush)) c.couleur = indexCouleur(f.foreground());
        if (f.hasProperty(QTextFormat::BackgroundBrush)) c.surlignage = indexCouleur(f.background());
        switch (f.verticalAlignment()) {
        case QTextCharFormat::AlignSuperScript:
            c.position = 1;
            break;
        case QTextCharFormat::AlignSubScript:
            c.position = 2;
            break;
        default:
            break;
        }
        return c;
    }

    static Paragraphe paragraphe(const QTextBlockFormat &f)
    {
        Paragraphe p;
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            p.alignement = 1;
        else if (a & Qt::AlignJustify)
            p.alignement = 3;
        else if (a & Qt::AlignRight)
            p.alignement = 2;
        // 15 twips per logical pixel
        auto tw = [](qreal px) { return int(std::lround(std::clamp(px, -2112.0, 2112.0) * 15)); };
        // Example: a 20 px margin gives 300 twips, written \li300. The ±2112 px clamp keeps values
        // within ±31680 twips, the range the reader accepts.
        p.gauche = tw(f.leftMargin());
        p.droite = tw(f.rightMargin());
        p.premiere = tw(f.textIndent());
        p.avant = tw(f.topMargin());
        p.apres = tw(f.bottomMargin());
        return p;
    }

    // The control words that go from a to b.
    static void bascule(QString &sortie, Caractere &a, const Caractere &b)
    {
        // Words are gathered apart so the closing space is added only when at least one word was
        // written.
        QString mots;
        auto nombre = [&](const char *mot, int va, int vb) {
            if (va != vb) mots += QLatin1String(mot) + QString::number(vb);
        };
        auto drapeau = [&](bool va, bool vb, const char *oui, const char *non) {
            if (va != vb) mots += QLatin1String(vb ? oui : non);
        };
        nombre("\\f", a.police, b.police);
        nombre("\\fs", a.taille, b.taille);
        drapeau(a.gras, b.gras, "\\b", "\\b0");
        drapeau(a.italique, b.italique, "\\i", "\\i0");
        drapeau(a.souligne, b.souligne, "\\ul", "\\ulnone");
        drapeau(a.barre, b.barre, "\\strike", "\\strike0");
        nombre("\\cf", a.couleur, b.couleur);
        nombre("\\highlight", a.surlignage, b.surlignage);
        if (a.position != b.position) {
            // Indexed by b.position: 0 normal, 1 superscript, 2 subscript.
            static const char *const positions[] = {"\\nosupersub", "\\super", "\\sub"};
            mots += QLatin1String(positions[b.position]);
        }
        if (!mots.isEmpty()) sortie += mots + u' ';
        // a tracks what the output now says, so the next call compares against it.
        a = b;
    }
};

} // namespace

namespace RtfEcrivain
{

// Escapes character by character: RTF specials and a few Unicode separators become control words,
// printable ASCII is copied, and other characters are encoded.
QString Fn_EchappeTexte(const QString &texte)
{
    QString r;
    r.reserve(texte.size() + 16);
    for (const QChar ch : texte) {
        const char16_t u = ch.unicode();
        switch (u) {
        case '\\':
            r += QStringLiteral("\\\\");
            continue;
        case '{':
            r += QStringLiteral("\\{");
            continue;
        case '}':
            r += QStringLiteral("\\}");
            continue;
        case '\t':
            r += QStringLiteral("\\tab ");
            continue;
        // U+2028, the line separator the reader creates for \line.
        case 0x2028:
            r += QStringLiteral("\\line ");
            continue;
        case 0x00A0:
            r += QStringLiteral("\\~");
            continue;
        case 0xFFFC:
            continue; // object (picture): not written
        default:
            break;
        }
        // The remaining control characters and DEL are dropped.
        if (u < 0x20 || u == 0x7F) continue;
        if (u < 0x80) {
            r += ch;
            continue;
        }
        const int code = Cp1252::code(ch);
        if (code >= 0x80)
            r += QStringLiteral("\\'") + QString::number(code, 16).rightJustified(2, u'0');
        else
            r += QStringLiteral("\\u%1?").arg(int(qint16(u)));
    }
    return r;
}

// Tracks brace depth: a closing brace at depth 0 is escaped and open groups are closed at the end,
// e.g. "a}b{c" becomes "a\}b{c}".
QString Fn_CorpsEquilibre(const QString &corps)
{
    QString r;
    r.reserve(corps.size() + 8);
    int profondeur = 0;
    for (qsizetype i = 0; i < corps.size(); ++i) {
        const QChar c = corps[i];
        if (c == u'\\') {
            // control symbol (\\ \{ \}...): copied with its character; a lone
            // backslash at the end of the body would escape the document's brace
            if (i + 1 >= corps.size()) break;
            r += c;
            r += corps[++i];
            continue;
        }
        if (c == u'{') {
            ++profondeur;
        } else if (c == u'}') {
            if (profondeur == 0) {
                r += QStringLiteral("\\}");
                continue;
            }
            --profondeur;
        }
        r += c;
    }
    // One brace for each group still open.
    r += QString(profondeur, u'}');
    return r;
}

// A fresh Ecrivain per call, so the tables never carry over between documents.
QString Fn_TexteRTF(const QTextDocument &document) { return Ecrivain(document).ecrit(); }

}
