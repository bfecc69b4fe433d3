/*
 * Reads RTF into a QTextDocument with Lecteur, a single-pass scanner that walks the source one
 * character at a time. Each { pushes the current Etat and each } restores it, so character,
 * paragraph and destination properties are scoped by groups. Control words are looked up in a
 * static table and applied by motCle. Characters pass through emet, which routes them by
 * destination: font names into polices, colour entries into couleurs, ignored destinations
 * nowhere, and document text into a buffer. The buffer is inserted in one piece whenever the
 * character format changes or a paragraph ends. Charge clears the document, picks this reader or
 * plain text, and restores the undo setting.
 */
#include "common/rtf/RtfLecteur.h"

#include "common/core/Cp1252.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace
{

// Where emitted characters go: the document text, nowhere, the font table or the colour table.
enum class Dest : quint8 { Texte, Ignore, Polices, Couleurs };

// Properties carried by a { } group.
struct Etat {
    // character
    int police = -1; // -1: default font (\deff)
    // 24 half points is 12 points, also the size restored by \plain.
    int taille = 24; // half points
    int couleur = 0; // index in the colour table
    int surlignage = 0;
    quint8 position = 0; // 0 normal, 1 superscript, 2 subscript
    bool gras = false, italique = false, souligne = false, barre = false, cache = false;
    // paragraph
    quint8 alignement = 0;                                        // 0 left, 1 centre, 2 right, 3 justified
    int retraitGauche = 0, retraitDroit = 0, retraitPremiere = 0; // twips
    int espaceAvant = 0, espaceApres = 0;
    // reading
    int uc = 1;
    // The destination is part of the group state, so \fonttbl, \colortbl or \* stops applying when
    // its group closes.
    Dest dest = Dest::Texte;

    void plain()
    {
        police = -1;
        taille = 24;
        couleur = 0;
        surlignage = 0;
        position = 0;
        gras = italique = souligne = barre = cache = false;
    }
    void pard()
    {
        alignement = 0;
        retraitGauche = retraitDroit = retraitPremiere = espaceAvant = espaceApres = 0;
    }
    // Only character properties are compared. cache is left out because hidden text is never
    // buffered.
    bool memeCaractere(const Etat &e) const
    {
        return police == e.police && taille == e.taille && couleur == e.couleur && surlignage == e.surlignage &&
               position == e.position && gras == e.gras && italique == e.italique && souligne == e.souligne &&
               barre == e.barre;
    }
};

// Kinds of control words; several RTF words can map to the same kind.
enum class Mot {
    Par,
    Line,
    Tab,
    Cell,
    Row,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    Fs,
    F,
    Cf,
    Surligne,
    Super,
    Sub,
    NoSuperSub,
    Up,
    Dn,
    V,
    Plain,
    Pard,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Uc,
    U,
    Bin,
    Deff,
    FontTbl,
    ColorTbl,
    Red,
    Green,
    Blue,
    Ignore,
    Caractere
};

struct Entree {
    Mot mot;
    char16_t car = 0; // for Mot::Caractere
};

// Built once on first use. The keys are string literals, so the string_views stay valid.
const std::unordered_map<std::string_view, Entree> &table()
{
    static const std::unordered_map<std::string_view, Entree> t = [] {
        std::unordered_map<std::string_view, Entree> m;
        auto mots = [&](std::initializer_list<std::string_view> noms, Mot mot) {
            for (auto n : noms)
                m.emplace(n, Entree{mot});
        };
        mots({"par", "page", "sect", "row", "nestrow", "column"}, Mot::Par);
        // "row" and "nestrow" were added as Par just above and are reassigned here; motCle still
        // ends a paragraph for both.
        m.at("row") = Entree{Mot::Row};
        m.at("nestrow") = Entree{Mot::Row};
        mots({"line"}, Mot::Line);
        mots({"tab"}, Mot::Tab);
        mots({"cell", "nestcell"}, Mot::Cell);
        mots({"b"}, Mot::B);
        mots({"i"}, Mot::I);
        mots({"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd", "ulthdash",
              "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"},
             Mot::Ul);
        mots({"ulnone"}, Mot::UlNone);
        mots({"strike", "striked"}, Mot::Strike);
        mots({"fs"}, Mot::Fs);
        mots({"f"}, Mot::F);
        mots({"cf"}, Mot::Cf);
        // \highlight, \cb and \chcbpat all set the background colour index.
        mots({"highlight", "cb", "chcbpat"}, Mot::Surligne);
        mots({"super"}, Mot::Super);
        mots({"sub"}, Mot::Sub);
        mots({"nosupersub"}, Mot::NoSuperSub);
        mots({"up"}, Mot::Up);
        mots({"dn"}, Mot::Dn);
        mots({"v"}, Mot::V);
        mots({"plain"}, Mot::Plain);
        mots({"pard"}, Mot::Pard);
        mots({"ql"}, Mot::Ql);
        mots({"qc"}, Mot::Qc);
        mots({"qr"}, Mot::Qr);
        mots({"qj", "qd"}, Mot::Qj);
        mots({"li", "lin"}, Mot::Li);
        mots({"ri", "rin"}, Mot::Ri);
        mots({"fi"}, Mot::Fi);
        mots({"sb"}, Mot::Sb);
        mots({"sa"}, Mot::Sa);
        mots({"uc"}, Mot::Uc);
        mots({"u"}, Mot::U);
        mots({"bin"}, Mot::Bin);
        mots({"deff"}, Mot::Deff);
        mots({"fonttbl"}, Mot::FontTbl);
        mots({"colortbl"}, Mot::ColorTbl);
        mots({"red"}, Mot::Red);
        mots({"green"}, Mot::Green);
        mots({"blue"}, Mot::Blue);
        // destinations whose text is not the document's
        mots({"stylesheet",
              "info",
              "pict",
              "nonshppict",
              "shprslt",
              "do",
              "header",
              "headerl",
              "headerr",
              "headerf",
              "footer",
              "footerl",
              "footerr",
              "footerf",
              "footnote",
              "xe",
              "tc",
              "tcn",
              "txe",
              "fldinst",
              "datafield",
              "private",
              "pn",
              "pntxta",
              "pntxtb",
              "listtable",
              "listoverridetable",
              "revtbl",
              "rsidtbl",
              "filetbl",
              "objdata",
              "objclass",
              "objname",
              "objalias",
              "objsect",
              "objtime",
              "themedata",
              "colorschememapping",
              "datastore",
              "latentstyles",
              "generator",
              "xmlnstbl",
              "pgdsctbl",
              "userprops",
              "docvar",
              "template",
              "listpicture",
              "atnid",
              "atnauthor",
              "annotation",
              "bkmkstart",
              "bkmkend",
              "falt",
              "panose"},
             Mot::Ignore);
        // Symbol words that each stand for one Unicode character.
        auto car = [&](std::string_view n, char16_t c) { m.emplace(n, Entree{Mot::Caractere, c}); };
        car("emdash", 0x2014);
        car("endash", 0x2013);
        car("bullet", 0x2022);
        car("lquote", 0x2018);
        car("rquote", 0x2019);
        car("ldblquote", 0x201C);
        car("rdblquote", 0x201D);
        car("emspace", 0x2003);
        car("enspace", 0x2002);
        car("qmspace", 0x2005);
        car("zwj", 0x200D);
        car("zwnj", 0x200C);
        return m;
    }();
    return t;
}

// A high half followed by a low half is stepped over as a pair. Any other half becomes U+FFFD,
// e.g. a high half at the end of the text.
void remplaceDemiPaires(QString &t)
{
    for (qsizetype k = 0; k < t.size(); ++k) {
        const QChar c = t[k];
        if (c.isHighSurrogate() && k + 1 < t.size() && t[k + 1].isLowSurrogate())
            ++k;
        else if (c.isSurrogate())
            t[k] = QChar::ReplacementCharacter;
    }
}

bool estLettre(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool estChiffre(char16_t c) { return c >= '0' && c <= '9'; }
// Gives -1 for anything that is not a hexadecimal digit.
int valeurHexa(char16_t c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Lecteur
{
public:
    // s is a view, so the source text must outlive the reader.
    Lecteur(QTextDocument &doc, QStringView source) : s(source), curseur(&doc) {}

    void lit()
    {
        // one edit block: without it, every insertion lays out the whole current
        // paragraph again, and reading becomes quadratic
        curseur.beginEditBlock();
        const qsizetype n = s.size();
        while (i < n) {
            const char16_t c = s[i].unicode();
            ++i;
            if (c == '{') {
                ouvreGroupe();
            } else if (c == '}') {
                // Reading stops at the brace that closes the outer group; anything after it is
                // ignored.
                if (!fermeGroupe()) break;
            } else if (c == '\\') {
                controle();
            } else if (c == '\r' || c == '\n') {
                // the source's line ends are not text
            } else {
                texte(c);
            }
        }
        // termine applies the current state to the last paragraph, even when braces are left
        // unclosed.
        termine();
        curseur.endEditBlock();
    }

private:
    QStringView s;
    qsizetype i = 0;
    QTextCursor curseur;
    std::vector<Etat> pile;
    Etat etat;
    // These groups saved no state, so their closing braces restore nothing and properties set
    // inside them persist.
    int exces = 0; // groups opened beyond ProfondeurMax
    int deff = 0;
    // Counts down over both text characters and tokens; any group boundary resets it.
    int aSauter = 0; // replacement characters after \uN
    // Keyed by the \fN number declared in the font table.
    std::unordered_map<int, QString> polices;
    int policeCourante = 0;
    QString nomPolice;
    std::vector<QColor> couleurs;
    // -1 means the component has not appeared yet in the current colour entry.
    int rouge = -1, vert = -1, bleu = -1;
    // Text not yet inserted, all in the format of etatTampon.
    QString tampon;
    Etat etatTampon;

    void ouvreGroupe()
    {
        aSauter = 0;
        if (pile.size() >= size_t(RtfLecteur::ProfondeurMax))
            ++exces;
        else
            pile.push_back(etat);
    }

    // False when the document is over (outer group closed, or one brace too many).
    bool fermeGroupe()
    {
        aSauter = 0;
        // The last font name may lack its ';' before the closing brace.
        if (etat.dest == Dest::Polices) enregistrePolice();
        if (exces > 0) {
            --exces;
            return true;
        }
        // The first { pushed the initial state, so a stack of one means the outer group is
        // closing. etat is left as it is, and termine formats the last paragraph with it.
        if (pile.size() <= 1) {
            // end of the outer group: the last paragraph keeps the document's state
            pile.clear();
            return false;
        }
        etat = pile.back();
        pile.pop_back();
        return true;
    }

    void controle()
    {
        const qsizetype n = s.size();
        if (i >= n) return;
        const char16_t c = s[i].unicode();
        // A control word is letters, an optional signed number, then one optional delimiting
        // space.
        if (estLettre(c)) {
            const qsizetype debut = i;
            while (i < n && estLettre(s[i].unicode()))
                ++i;
            const qsizetype longueur = i - debut;
            bool avecNombre = false;
            bool negatif = false;
            long long nombre = 0;
            // '-' is taken as a sign only before a digit; in "\li-x" the '-' stays in the source
            // as text.
            if (i < n && s[i] == u'-' && i + 1 < n && estChiffre(s[i + 1].unicode())) {
                negatif = true;
                ++i;
            }
            while (i < n && estChiffre(s[i].unicode())) {
                avecNombre = true;
                // The parameter is capped at 10^9 so it fits in an int, e.g. "\fs99999999999"
                // reads as 1000000000.
                nombre = std::min<long long>(nombre * 10 + (s[i].unicode() - '0'), 1000000000LL);
                ++i;
            }
            if (i < n && s[i] == u' ') ++i;
            const int param = int(negatif ? -nombre : nombre);
            // A word longer than 32 letters cannot fit mot and matches no table entry, so it is
            // skipped like an unknown word.
            if (longueur > 32) return sauteJeton();
            char mot[33];
            for (qsizetype k = 0; k < longueur; ++k)
                mot[k] = char(s[debut + k].unicode());
            const auto it = table().find(std::string_view(mot, size_t(longueur)));
            if (it == table().end()) return sauteJeton();
            if (it->second.mot == Mot::Bin) {
                // binary data: skipped as they are
                if (avecNombre && param > 0) i += std::min<qsizetype>(param, s.size() - i);
                return sauteJeton();
            }
            // While fallback characters are being skipped, a known control word counts as one and
            // is not applied.
            if (aSauter > 0) {
                --aSauter;
                return;
            }
            motCle(it->second, avecNombre, param);
            return;
        }
        ++i;
        // Two hex digits make a byte, e.g. \'4a gives 74. The byte is decoded through Cp1252 and
        // passed to texte, so it can itself be a skipped fallback.
        if (c == '\'') {
            int octet = -1;
            if (i + 1 < n) {
                const int h = valeurHexa(s[i].unicode()), l = valeurHexa(s[i + 1].unicode());
                if (h >= 0 && l >= 0) {
                    octet = h * 16 + l;
                    i += 2;
                }
            }
            if (octet < 0) {
                // \' cut short or malformed: a valid digit, if any, is swallowed
                if (i < n && valeurHexa(s[i].unicode()) >= 0) ++i;
                return sauteJeton();
            }
            return texte(Cp1252::caractere(octet).unicode());
        }
        if (aSauter > 0) {
            --aSauter;
            return;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}':
            // \\, \{ and \} stand for the literal characters.
            return emet(c);
        case '~':
            // \~ is a non-breaking space and \_ a non-breaking hyphen.
            return emet(0x00A0);
        case '_':
            return emet(0x2011);
        case '*':
            // \* marks the rest of the group as a destination to drop; the previous destination
            // returns when the group closes.
            etat.dest = Dest::Ignore;
            return;
        case '\r':
        case '\n':
            // A backslash before a line end acts as \par.
            return paragraphe();
        case '\t':
            return emet(u'\t');
        default:
            return; // \- \: \| and unknown symbols
        }
    }

    // Unknown, malformed or binary tokens still use up one pending fallback.
    void sauteJeton()
    {
        if (aSauter > 0) --aSauter;
    }

    void motCle(const Entree &e, bool avecNombre, int p)
    {
        // A toggle is on without a number or with a nonzero one: \b and \b1 set bold, \b0 clears
        // it.
        const bool actif = !avecNombre || p != 0;
        // Inside the font table, \fN starts a new entry: the previous name is saved first, and the
        // text font is left unchanged.
        if (etat.dest == Dest::Polices) {
            if (e.mot == Mot::F) {
                enregistrePolice();
                policeCourante = p;
                return;
            }
        }
        if (etat.dest == Dest::Couleurs) {
            // Colour components are clamped to 0..255.
            const int v = std::clamp(p, 0, 255);
            if (e.mot == Mot::Red) {
                rouge = v;
                return;
            }
            if (e.mot == Mot::Green) {
                vert = v;
                return;
            }
            if (e.mot == Mot::Blue) {
                bleu = v;
                return;
            }
        }
        switch (e.mot) {
        case Mot::Par:
        case Mot::Row:
            paragraphe();
            break;
        case Mot::Line:
            emet(QChar::LineSeparator);
            break;
        case Mot::Tab:
        case Mot::Cell:
            emet(u'\t');
            break;
        case Mot::Caractere:
            emet(e.car);
            break;
        case Mot::B:
            etat.gras = actif;
            break;
        case Mot::I:
            etat.italique = actif;
            break;
        case Mot::Ul:
            etat.souligne = actif;
            break;
        case Mot::UlNone:
            etat.souligne = false;
            break;
        case Mot::Strike:
            etat.barre = actif;
            break;
        case Mot::Fs:
            // \fs without a positive number returns to 24. It is capped at 3276 half points, the
            // writer's upper bound.
            etat.taille = (avecNombre && p > 0) ? std::min(p, 3276) : 24;
            break;
        case Mot::F:
            // \f without a number returns to the \deff font.
            etat.police = avecNombre ? p : -1;
            break;
        case Mot::Cf:
            etat.couleur = std::max(p, 0);
            break;
        case Mot::Surligne:
            etat.surlignage = std::max(p, 0);
            break;
        case Mot::Super:
            etat.position = 1;
            break;
        case Mot::Sub:
            etat.position = 2;
            break;
        case Mot::NoSuperSub:
            etat.position = 0;
            break;
        case Mot::Up:
            etat.position = (avecNombre && p == 0) ? 0 : 1;
            break;
        case Mot::Dn:
            etat.position = (avecNombre && p == 0) ? 0 : 2;
            break;
        case Mot::V:
            etat.cache = actif;
            break;
        case Mot::Plain:
            etat.plain();
            break;
        case Mot::Pard:
            etat.pard();
            break;
        case Mot::Ql:
            etat.alignement = 0;
            break;
        case Mot::Qc:
            etat.alignement = 1;
            break;
        case Mot::Qr:
            etat.alignement = 2;
            break;
        case Mot::Qj:
            etat.alignement = 3;
            break;
        case Mot::Li:
            // Indents are clamped to ±31680 twips, i.e. ±2112 px at 15 twips per pixel; spacing is
            // clamped to 0..31680.
            etat.retraitGauche = std::clamp(p, -31680, 31680);
            break;
        case Mot::Ri:
            etat.retraitDroit = std::clamp(p, -31680, 31680);
            break;
        case Mot::Fi:
            etat.retraitPremiere = std::clamp(p, -31680, 31680);
            break;
        case Mot::Sb:
            etat.espaceAvant = std::clamp(p, 0, 31680);
            break;
        case Mot::Sa:
            etat.espaceApres = std::clamp(p, 0, 31680);
            break;
        case Mot::Uc:
            etat.uc = std::clamp(p, 0, 64);
            break;
        case Mot::U:
            // \u without a number and \u0: no character and no replacement to skip
            if (avecNombre && p != 0) {
                const int code = p < 0 ? p + 65536 : p;
                if (code > 0 && code <= 0xFFFF) emet(char16_t(code));
                aSauter = etat.uc;
            }
            break;
        case Mot::Deff:
            deff = p;
            break;
        case Mot::FontTbl:
            etat.dest = Dest::Polices;
            // Names are then registered at each ';' or at the next \f.
            nomPolice.clear();
            break;
        case Mot::ColorTbl:
            etat.dest = Dest::Couleurs;
            rouge = vert = bleu = -1;
            break;
        case Mot::Ignore:
            etat.dest = Dest::Ignore;
            break;
        case Mot::Red:
        case Mot::Green:
        case Mot::Blue:
        case Mot::Bin:
            break;
        }
    }

    void texte(char16_t c)
    {
        // A plain character also counts as a fallback to skip.
        if (aSauter > 0) {
            --aSauter;
            return;
        }
        emet(c);
    }

    void emet(char16_t c)
    {
        switch (etat.dest) {
        case Dest::Ignore:
            return;
        case Dest::Polices:
            // Font names are capped at 128 characters.
            if (c == ';')
                enregistrePolice();
            else if (nomPolice.size() < 128)
                nomPolice += QChar(c);
            return;
        case Dest::Couleurs:
            if (c == ';') {
                // An entry with no component, such as the leading ';' of \colortbl, gives an
                // invalid QColor that formatCaractere ignores. A missing component counts as 0.
                couleurs.push_back(rouge < 0 && vert < 0 && bleu < 0
                                       ? QColor()
                                       : QColor(std::max(rouge, 0), std::max(vert, 0), std::max(bleu, 0)));
                rouge = vert = bleu = -1;
            }
            return;
        case Dest::Texte:
            break;
        }
        // Hidden text (\v) is dropped.
        if (etat.cache) return;
        // U+2029 becomes a new paragraph.
        if (c == 0x2029) return paragraphe();
        // The same characters the writer drops: controls other than tab, DEL and U+FFFC.
        if ((c < 0x20 && c != '\t') || c == 0xFFFC || c == 0x7F) return;
        // A format change flushes the buffer so that each insertText carries a single format; e.g.
        // "a\b b" gives two insertions.
        if (!tampon.isEmpty() && !etatTampon.memeCaractere(etat)) vide();
        if (tampon.isEmpty()) etatTampon = etat;
        tampon += QChar(c);
    }

    void enregistrePolice()
    {
        const QString nom = nomPolice.trimmed();
        // An empty name leaves any earlier entry for that number in place.
        if (!nom.isEmpty()) polices[policeCourante] = nom;
        nomPolice.clear();
    }

    QTextCharFormat formatCaractere(const Etat &e) const
    {
        QTextCharFormat f;
        // A font number missing from the table falls back to the \deff font. If that is missing
        // too, no family is set and the document default applies.
        auto it = polices.find(e.police < 0 ? deff : e.police);
        if (it == polices.end()) it = polices.find(deff);
        if (it != polices.end()) f.setFontFamilies(QStringList{it->second});
        // Half points to points, e.g. 21 gives 10.5.
        f.setFontPointSize(e.taille / 2.0);
        f.setFontWeight(e.gras ? QFont::Bold : QFont::Normal);
        f.setFontItalic(e.italique);
        f.setFontUnderline(e.souligne);
        f.setFontStrikeOut(e.barre);
        // Index 0, an index beyond the table or an invalid entry sets no colour.
        if (e.couleur > 0 && size_t(e.couleur) < couleurs.size() && couleurs[e.couleur].isValid())
            f.setForeground(couleurs[e.couleur]);
        if (e.surlignage > 0 && size_t(e.surlignage) < couleurs.size() && couleurs[e.surlignage].isValid())
            f.setBackground(couleurs[e.surlignage]);
        if (e.position == 1)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (e.position == 2)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        return f;
    }

    static QTextBlockFormat formatBloc(const Etat &e)
    {
        QTextBlockFormat f;
        static const Qt::Alignment alignements[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
        // Masking with 3 keeps the index inside the four-entry table.
        f.setAlignment(alignements[e.alignement & 3]);
        // 15 twips per logical pixel
        f.setLeftMargin(e.retraitGauche / 15.0);
        f.setRightMargin(e.retraitDroit / 15.0);
        f.setTextIndent(e.retraitPremiere / 15.0);
        f.setTopMargin(e.espaceAvant / 15.0);
        f.setBottomMargin(e.espaceApres / 15.0);
        return f;
    }

    // Writes the pending text, replacing lone surrogate halves.
    void vide()
    {
        if (tampon.isEmpty()) return;
        remplaceDemiPaires(tampon);
        curseur.insertText(tampon, formatCaractere(etatTampon));
        tampon.clear();
    }

    void finitBloc()
    {
        vide();
        // the new paragraph inherits the previous one's formats: they are only
        // changed where they differ
        const QTextBlockFormat bloc = formatBloc(etat);
        if (curseur.blockFormat() != bloc) curseur.setBlockFormat(bloc);
        const QTextCharFormat car = formatCaractere(etat);
        // The block char format gives an empty paragraph its font and size, the format the writer
        // reads back from b.charFormat().
        if (curseur.blockCharFormat() != car) curseur.setBlockCharFormat(car);
    }

    void paragraphe()
    {
        // \par or a line end inside a font, colour or ignored destination adds no paragraph.
        if (etat.dest != Dest::Texte) return;
        finitBloc();
        curseur.insertBlock();
    }

    void termine()
    {
        // unclosed braces: what was read is kept
        finitBloc();
    }
};

// Number of leading characters that form a byte order mark.
qsizetype longueurBom(QStringView t)
{
    if (t.startsWith(u"\uFEFF")) return 1;
    if (t.startsWith(u"\u00EF\u00BB\u00BF")) // UTF-8 BOM read as Windows-1252
        return 3;
    return 0;
}

} // namespace

namespace RtfLecteur
{

// Text is RTF when "{\rtf" follows an optional byte order mark and leading whitespace.
bool Fn_EstRTF(QStringView texte)
{
    qsizetype debut = longueurBom(texte);
    while (debut < texte.size() && texte[debut].isSpace())
        ++debut;
    return texte.sliced(debut).startsWith(u"{\\rtf");
}

QString Fn_TexteDepuisOctets(const QByteArray &octets) { return Cp1252::decode(octets); }

bool Charge(QTextDocument &document, QStringView rtf)
{
    const bool annulation = document.isUndoRedoEnabled();
    // Loading is kept out of the undo history; the caller's setting is restored at the end.
    document.setUndoRedoEnabled(false);
    document.clear();
    bool estRtf = Fn_EstRTF(rtf);
    if (estRtf) {
        qsizetype debut = longueurBom(rtf);
        // Fn_EstRTF found "{\rtf" after the mark and whitespace, so this loop stops on that brace.
        while (rtf[debut] != u'{')
            ++debut;
        Lecteur lecteur(document, rtf.sliced(debut));
        lecteur.lit();
    } else {
        QString texte = rtf.toString();
        // CRLF is replaced first, then lone CR, so "\r\n" gives one line break and not two.
        texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        // same characters dropped as in RTF: controls, objects
        texte.removeIf([](QChar c) {
            const char16_t u = c.unicode();
            return (u < 0x20 && u != '\t' && u != '\n') || u == 0x7F || u == 0xFFFC;
        });
        remplaceDemiPaires(texte);
        document.setPlainText(texte);
    }
    document.setUndoRedoEnabled(annulation);
    // Reports whether the text was RTF; non-RTF text is still loaded, as plain text.
    return estRtf;
}

}
