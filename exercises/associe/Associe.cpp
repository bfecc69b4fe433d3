/*
 * Runs the sorting of an association screen without any widget. TriAssocie holds up to four
 * categories (answer table and caption), a pool of distinct items, the one current item, and one
 * list per category. Prepare fills the pool, Commence empties the lists, and Tire, Place and
 * Reprend move items between pool, current item and lists. Verifie judges the lists, sends wrong
 * items back to the pool and can add the correction. Fn_VerdictAssocie turns that result into the
 * shell's Verdict, and free helpers cut an item into word labels and compute layouts in twips.
 */
#include "exercises/associe/Associe.h"
#include <QSet>
#include <algorithm>
#include <cmath>

namespace
{
// The entries added by Fn_ChaîneVersListe, as written.
QStringList AjouteEntrees(QStringList &liste, const QString &texte, QChar separateur)
{
    // One pass over the text, the entries already there in a set: linear in
    // the text's length.
    QSet<QString> presentes(liste.cbegin(), liste.cend());
    QStringList ajoutees;
    for (const QStringView entree : QStringView(texte).split(separateur)) {
        // Entries are compared untrimmed, so " a" and "a" are distinct, and an entry added earlier
        // in the same call is skipped too. With '|' as separator, list {"a"} and text "a|b| |b"
        // add only "b".
        if (entree.trimmed().isEmpty() || presentes.contains(entree.toString())) continue;
        liste << entree.toString();
        presentes.insert(liste.last());
        ajoutees << liste.last();
    }
    return ajoutees;
}

// Taken by value: the replacement works on a copy.
QString SansFleche(QString entree) { return entree.replace(QStringLiteral("=>"), QStringLiteral(" -")); }
}

QString Fn_ChaineVersListe(QStringList &liste, const QString &texte, QChar separateur)
{
    QString resultat;
    for (const QString &e : AjouteEntrees(liste, texte, separateur))
        resultat += SansFleche(e);
    return resultat;
}

int Fn_NbCategories(const EcranAssocie &e) { return std::clamp(e.NombreCategories, 2, 4); }

QList<PlaceCategorie> Fn_DisposeCategories(int n, bool colonnes, const GuidesAssocie &g)
{
    // n+1 gutters of 60 twips share the area. With the default guides and n = 2 in columns, each
    // width is (9960-240-180)/2 = 4770; columns start at 300 and 5130, buttons span 1200..2595 and
    // lists 2655..6900.
    n = std::clamp(n, 2, 4);
    const int ecart = 60 * (n + 1);
    const int haut = g.haut + 60;
    QList<PlaceCategorie> places;
    if (colonnes) {
        const int largeur = int(std::lround(double(g.droite - g.gauche - ecart) / n));
        constexpr int hauteurBouton = 1395;
        for (int i = 0; i < n; ++i) {
            const int gauche = g.gauche + 60 + (largeur + 60) * i;
            places.append({QRect(gauche, haut, largeur, hauteurBouton),
                           QRect(gauche, haut + hauteurBouton + 60, largeur, g.bas - (haut + hauteurBouton) - 120)});
        }
    } else {
        // In rows with n = 2: height (6960-1140-180)/2 = 2820, rows at 1200 and 4080; each list
        // starts at 2895 and ends at 9900.
        const int hauteur = int(std::lround(double(g.bas - g.haut - ecart) / n));
        constexpr int largeurBouton = 2535;
        const int gauche = g.gauche + 60;
        for (int i = 0; i < n; ++i) {
            const int top = haut + (hauteur + 60) * i;
            places.append(
                {QRect(gauche, top, largeurBouton, hauteur),
                 QRect(gauche + largeurBouton + 60, top, g.droite - (gauche + largeurBouton) - 120, hauteur)});
        }
    }
    return places;
}

QList<MotElement> Fn_MotsElement(const QString &element)
{
    QList<MotElement> mots;
    // The added blank ends the last word like the others; Fn_TexteVu chops it off again.
    const QString texte = element + QLatin1Char(' ');
    QString mot;
    bool souligne = false, aLaLigne = false;
    auto emet = [&] {
        if (mot.isEmpty()) return;
        mots.append({mot, souligne, aLaLigne});
        mot.clear();
        // A line break belongs only to the next word emitted.
        aLaLigne = false;
    };
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        // A blank stays at the end of its word, and inside "<...>" it does not end the word. "le
        // <petit chat>" gives "le ", underlined "petit chat", then " ".
        if (c == u' ') {
            mot += c;
            if (!souligne) emet();
        } else if (c == u'<') {
            emet();
            souligne = true;
        } else if (c == u'>') {
            emet();
            souligne = false;
        } else if (c == u'\r') {
            emet();
            aLaLigne = true;
            // A CR LF pair is taken as one break.
            if (i + 1 < texte.size() && texte[i + 1] == u'\n') ++i;
        } else {
            mot += c;
        }
    }
    // An unclosed "<" keeps its words (underlined) rather than losing them.
    emet();
    return mots;
}

QList<MotElement> Fn_MotsEntree(const QString &entree)
{
    // The prefix becomes a plain word of its own, drawn before the item's words.
    if (!entree.startsWith(kPrefixeValide)) return Fn_MotsElement(entree);
    return QList<MotElement>{{kPrefixeValide, false, false}} + Fn_MotsElement(entree.mid(kPrefixeValide.size()));
}

QString Fn_TexteVu(const QString &element)
{
    QString t;
    for (const MotElement &m : Fn_MotsElement(element))
        t += m.texte;
    // less the blank the word cutting adds at the end
    t.chop(1);
    return t;
}

QList<QPoint> Fn_PlaceMotsElement(const QList<MotElement> &mots, const QList<int> &largeurs, int x, int y, int pas,
                                  int limite, int retrait)
{
    QList<QPoint> places;
    for (qsizetype i = 0; i < mots.size(); ++i) {
        // A word without a width counts 0.
        const int largeur = i < largeurs.size() ? largeurs[i] : 0;
        if (mots[i].aLaLigne) {
            y += int(std::lround(1.3 * pas));
            x = retrait;
        }
        // The x > retrait test never wraps a word already at the line start, so a word wider than
        // the line still goes there. Widths 500, 400, 300 from x=200 with limite 1000 give x 200
        // and 700, then 200 on the next line.
        if (x + largeur > limite && x > retrait) {
            x = retrait;
            y += pas;
        }
        places.append(QPoint(x, y));
        x += largeur;
    }
    return places;
}

int TriAssocie::Prepare(const EcranAssocie &e)
{
    Vide();
    // Categories beyond m_n are blanked, so later loops over all four see nothing there.
    m_n = Fn_NbCategories(e);
    for (int i = 0; i < 4; ++i) {
        m_tables[i] = i < m_n ? e.Tables[i] : QString();
        m_libelles[i] = i < m_n ? e.Libelles[i] : QString();
    }
    // An item listed twice, in one category or in two, is sorted once.
    for (int i = 0; i < m_n; ++i)
        Fn_ChaineVersListe(m_pool, m_tables[i]);
    return int(m_pool.size());
}

void TriAssocie::Vide()
{
    m_n = 0;
    m_tables = {};
    m_libelles = {};
    for (QStringList &l : m_listes)
        l.clear();
    m_pool.clear();
    m_courant.reset();
}

void TriAssocie::MontreSolution()
{
    for (int i = 0; i < m_n; ++i) {
        m_listes[i].clear();
        Fn_ChaineVersListe(m_listes[i], m_tables[i]);
    }
}

void TriAssocie::Commence()
{
    for (QStringList &l : m_listes)
        l.clear();
    m_courant.reset();
}

bool TriAssocie::Tire(double hasard)
{
    if (m_pool.isEmpty()) return false;
    // The product is truncated and clamped, so a `hasard` of 1.0 or below 0 still gives a valid
    // index; size 5 and 0.99 give 4.
    const qsizetype i = std::clamp<qsizetype>(qsizetype(hasard * double(m_pool.size())), 0, m_pool.size() - 1);
    m_courant = m_pool.takeAt(i);
    return true;
}

bool TriAssocie::Place(int i)
{
    // On a bad category the current item stays current.
    if (!m_courant || i < 0 || i >= m_n) return false;
    m_listes[i] << *m_courant;
    m_courant.reset();
    return true;
}

bool TriAssocie::Reprend(int i, int ligne)
{
    if (i < 0 || i >= m_n || ligne < 0 || ligne >= m_listes[i].size()) return false;
    // Validated entries cannot be taken back.
    if (m_listes[i][ligne].startsWith(QStringLiteral("=>"))) return false;
    // The previous current item goes back to the end of the pool, so nothing is lost.
    if (m_courant) m_pool << *m_courant;
    m_courant = m_listes[i].takeAt(ligne);
    return true;
}

ResultatVerification TriAssocie::Verifie(bool final, bool oublis)
{
    ResultatVerification r;
    // The item on show is dropped (a give-up in the middle of sorting).
    m_courant.reset();
    for (int i = 0; i < m_n; ++i) {
        QStringList &liste = m_listes[i];
        // Bounding both sides with the separator matches whole entries only: "chat" does not match
        // an entry "chaton".
        const QString table = kSeparateur + m_tables[i] + kSeparateur;
        // Walking backwards lets removeAt leave unvisited indices unchanged, so each list's steps
        // come from its bottom to its top.
        for (qsizetype j = liste.size() - 1; j >= 0; --j) {
            const QString x = liste[j];
            // Already validated entries are neither recounted nor re-judged.
            if (x.startsWith(QStringLiteral("=>"))) continue;
            if (table.contains(kSeparateur + x + kSeparateur)) {
                liste[j] = kPrefixeValide + x;
                ++r.justes;
                r.etapes.append({EtapeVerification::Juste, i, int(j), liste[j]});
            } else {
                // A wrong item goes back to the pool, so a check that is not final stays
                // unfinished.
                m_pool << x;
                r.erreurs << (m_libelles[i].isEmpty() ? QStringLiteral("ligne %1 : ").arg(i + 1)
                                                      : QLatin1Char('[') + m_libelles[i] + QStringLiteral("] : ")) +
                                 Fn_TexteVu(x);
                liste.removeAt(j);
                ++r.faux;
                r.etapes.append({EtapeVerification::Faux, i, int(j), x});
            }
        }
        if (!final) continue;
        const int premiere = int(liste.size());
        liste << kLigneCorrige;
        QStringList correction;
        for (const QString &el : Fn_ElementsTable(m_tables[i]))
            correction << kPrefixeValide + el;
        // The validated entries already carry the same prefixed text, so only the missing items
        // are added: these are the forgotten ones.
        const QStringList ajoutees = AjouteEntrees(liste, correction.join(kSeparateur), kSeparateur);
        if (oublis)
            for (const QString &a : ajoutees)
                r.oublis << Fn_TexteVu(SansFleche(a).mid(3));
        r.etapes.append(
            {EtapeVerification::Corrige, i, premiere, (QStringList{kLigneCorrige} + ajoutees).join(kSeparateur)});
    }
    r.fini = final || m_pool.isEmpty();
    return r;
}

Verdict Fn_VerdictAssocie(const ResultatVerification &r)
{
    Verdict v;
    for (const EtapeVerification &e : r.etapes) {
        Jugement j;
        // Correction steps play no sound.
        j.son = e.genre == EtapeVerification::Juste  ? Jingle::Reussi
                : e.genre == EtapeVerification::Faux ? Jingle::Echec
                                                     : Jingle::Aucun;
        v.jugements.append(j);
    }
    v.justes = r.justes;
    v.faux = r.faux;
    v.listes.append(ListeRapport::Erreurs(r.erreurs));
    // The forgotten items follow the heading each with its own " - ".
    ListeRapport oublis = ListeRapport::Oublis(r.oublis);
    oublis.entete += QStringLiteral(" - ");
    v.listes.append(oublis);
    v.fini = r.fini;
    v.notation = Notation::Ecart;
    return v;
}
