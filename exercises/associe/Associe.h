#pragma once
// Association exercises: the pool of items, placing and taking back, the
// check with its correction, the layout of the categories and the words of an
// item, without any window (the screen's fields are in ReglesAssocie).
#include "exercises/associe/ReglesAssocie.h"
#include "exercise_shell/ui/Verification.h"
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

inline constexpr QChar kSeparateur(0xAC);
inline const QString kLigneCorrige = QStringLiteral("-------- CORRIGÉ ------");
// A validated entry of a category list starts with it.
inline const QString kPrefixeValide = QStringLiteral("=> ");

// Adds to `liste` the entries of a text cut at `separateur`: an entry is added
// as written (blanks kept) when it is not blank and the list does not hold it
// yet. Returns the entries added one after the other, each "=>" in them
// written " -" (so that entries "=> x", "=> y" give " - x - y").
QString Fn_ChaineVersListe(QStringList &liste, const QString &texte, QChar separateur = kSeparateur);

// The number of categories the window can lay out: 2 to 4.
int Fn_NbCategories(const EcranAssocie &e);

// The guides of the category area (twips).
struct GuidesAssocie {
    int gauche = 240, droite = 9960;
    int haut = 1140, bas = 6960; // Ligne2, Ligne3
};
struct PlaceCategorie {
    QRect bouton, liste;
};
// Buttons and lists of n categories (2 to 4) in columns or in rows.
QList<PlaceCategorie> Fn_DisposeCategories(int n, bool colonnes, const GuidesAssocie &g = {});

// A word label of the item on show: its text (with its blanks), underlined or
// not, and whether a line break comes before it.
struct MotElement {
    QString texte;
    bool souligne = false;
    bool aLaLigne = false;
};
// The words of an item: a blank ends a word outside "<...>", the marks end a
// word and are not shown; a CR (LF) breaks the line.
QList<MotElement> Fn_MotsElement(const QString &element);

// The words of a list entry: a validated entry's "=> " as written, then the item's words.
QList<MotElement> Fn_MotsEntree(const QString &entree);
// An item as the pupil sees it: its underlined parts as plain text, without marks.
QString Fn_TexteVu(const QString &element);

// Where the words go (twips): from (x, y), a new line at `retrait` when a
// word would pass `limite`, `pas` apart (1.3 pas for a break of the item).
QList<QPoint> Fn_PlaceMotsElement(const QList<MotElement> &mots, const QList<int> &largeurs, int x, int y, int pas,
                                  int limite, int retrait = 200);

// What a check does to a list entry, in the order the pupil sees it.
struct EtapeVerification {
    enum Genre { Juste, Faux, Corrige };
    Genre genre = Juste;
    int categorie = 0; // 0-based
    int ligne = 0;     // entry judged (Juste, Faux); first correction line (Corrige)
    QString texte;     // the entry as it is after the step (Juste); the lines added (Corrige, "¬" between)
};

struct ResultatVerification {
    QList<EtapeVerification> etapes;
    int justes = 0, faux = 0;
    QStringList erreurs; // "[caption] : item" or "ligne n : item"
    QStringList oublis;  // items added by the correction, "=>" written " -"
    bool fini = false;   // no item went back into the pool
};

// The sorting of one screen.
class TriAssocie
{
public:
    // Categories and pool from the screen; returns N, the distinct items.
    int Prepare(const EcranAssocie &e);
    int NbCategories() const { return m_n; }
    const QStringList &Pool() const { return m_pool; }
    const QStringList &Liste(int i) const { return m_listes[i]; }
    const std::optional<QString> &Courant() const { return m_courant; }

    // Each list shows its own items (the solution before the start).
    void MontreSolution();
    // The lists emptied, nothing current.
    void Commence();
    // Draws the current item from the pool at `hasard` in [0, 1); false when empty.
    bool Tire(double hasard);
    // The current item into category i; false when there is none.
    bool Place(int i);
    // Entry `ligne` of category i becomes the current item (the previous one
    // goes back into the pool); false for a validated entry or no entry.
    bool Reprend(int i, int ligne);
    // Judges the lists. `final` (evaluation, give-up) adds the correction;
    // `oublis`: the forgotten items are reported too (a give-up).
    ResultatVerification Verifie(bool final, bool oublis);
    // Nothing left to sort: "Vérifier" may be offered.
    bool Fn_ToutPlace() const { return m_pool.isEmpty() && !m_courant; }
    void Vide();

private:
    int m_n = 0;
    std::array<QString, 4> m_tables, m_libelles;
    std::array<QStringList, 4> m_listes;
    QStringList m_pool;
    std::optional<QString> m_courant;
};

// The verdict of a check for the shell: one judged item per judged entry
// (right: "Réussi", wrong: "Echec", both waited for), the correction shown
// after each list, the errors (and on a give-up the forgotten items) as
// report lists; `fini` as the check says.
Verdict Fn_VerdictAssocie(const ResultatVerification &r);
