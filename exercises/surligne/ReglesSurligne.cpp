/*
 * Gathers the highlighting rules that need no window. One table gives each of the four colours its
 * pair of marks, its one-letter word tag, its name for messages and the screen field that names
 * its category. The text cutter, the item count, the screen field reader and the screen check all
 * read this table, indexed by CouleurSurligne, so a colour's place in the table is its number
 * everywhere. Fn_VerifieEcranSurligne reuses the cutter and the item count on the screen's own
 * text.
 */
#include "exercises/surligne/ReglesSurligne.h"
#include "exercise_shell/core/Paquet.h"

const std::array<MarqueCouleur, 4> &Fn_MarquesCouleurs()
{
    // Built once, on the first call. The order must match CouleurSurligne (Jaune 0, Rouge 1, Bleu
    // 2, Vert 3), because callers index the table with those values and Fn_Couleurs copies it
    // place by place.
    static const std::array<MarqueCouleur, 4> m = {{
        {u'<', u'>', QStringLiteral("j"), "jaune", "Texte.DelimiteurJaune"},
        {u'{', u'}', QStringLiteral("r"), "rouge", "Texte.DelimiteurRouge"},
        {u'[', u']', QStringLiteral("b"), "bleu", "Texte.DelimiteurBleu"},
        {u'(', u')', QStringLiteral("v"), "vert", "Texte.DelimiteurVert"},
    }};
    return m;
}

int Fn_CouleurEtiquette(const QString &etiquette)
{
    // Searches the four tags in turn, and an empty tag (an ordinary word) gets -1 without any
    // comparison. For example "r" gives 1 (Rouge) and "x" gives -1.
    for (int i = 0; i < 4; ++i)
        if (!etiquette.isEmpty() && Fn_MarquesCouleurs()[i].lettre == etiquette) return i;
    return -1;
}

QList<MotTexte> Fn_DecoupeSurligne(const QString &texte)
{
    QList<MarqueTexte> marques;
    // Hands the shared cutter the four mark pairs with their tags, in table order.
    for (const MarqueCouleur &c : Fn_MarquesCouleurs())
        marques.append({c.ouvre, c.ferme, c.lettre});
    return Fn_DecoupeMots(texte, marques);
}

int Fn_NbItems(const QList<MotTexte> &mots, bool vertHorsSelection)
{
    int n = 0;
    // A word counts when its tag names a colour, except a green word when green is the trap
    // colour. So a screen whose only marks are green traps counts 0 items.
    for (const MotTexte &m : mots) {
        const int c = Fn_CouleurEtiquette(m.etiquette);
        if (c >= 0 && !(c == Vert && vertHorsSelection)) ++n;
    }
    return n;
}

bool EcranSurligne::LitChamp(const QString &nom, const QString &valeur)
{
    // Both texts pass through Fn_TexteExercice before they are stored. Any other name is compared
    // with the four colour fields of the table.
    if (nom == u"Texte.Exercice")
        TexteExercice = Fn_TexteExercice(valeur);
    else if (nom == u"Texte.Commentaires")
        TexteCommentaires = Fn_TexteExercice(valeur);
    else {
        // Stores the category of the first colour whose field matches. A name matched by no colour
        // gives false.
        for (int i = 0; i < 4; ++i)
            if (nom == QLatin1String(Fn_MarquesCouleurs()[i].champ)) {
                Noms[i] = valeur;
                return true;
            }
        return false;
    }
    return true;
}

void Fn_VerifieEcranSurligne(const EcranSurligne &e, Constats &c)
{
    // Maps each opening mark to its closing one for the shared mark check.
    QMap<QChar, QChar> paires;
    for (const MarqueCouleur &m : Fn_MarquesCouleurs())
        paires.insert(m.ouvre, m.ferme);
    Fn_VerifieMarques(e.TexteExercice, paires, c);
    // Green counts as traps only when its category is exactly kHorsSelection, and that changes the
    // item count below.
    const bool horsSelection = e.Noms[Vert] == kHorsSelection;
    const QList<MotTexte> mots = Fn_DecoupeSurligne(e.TexteExercice);
    // Counts the marked words of each colour, green traps included.
    std::array<int, 4> marques{};
    for (const MotTexte &m : mots)
        if (const int k = Fn_CouleurEtiquette(m.etiquette); k >= 0) ++marques[k];
    for (int k = 0; k < 4; ++k) {
        const MarqueCouleur &m = Fn_MarquesCouleurs()[k];
        // Words of a colour without a button can never be highlighted: the
        // screen could not be finished.
        if (marques[k] > 0 && e.Noms[k].isEmpty())
            c.Erreur(QStringLiteral("Texte.Exercice : des mots sont marqués en %1 mais %2 est vide : aucun bouton ne "
                                    "permettra de les surligner.")
                         .arg(QLatin1String(m.nom), QLatin1String(m.champ)));
    }
    // With no item the screen is worth 100 without the pupil doing anything. It is only a warning
    // because the screen still runs.
    if (Fn_NbItems(mots, horsSelection) == 0)
        c.Avertit(QStringLiteral("Texte.Exercice : aucun mot à surligner (la page vaudra 100 sans rien faire)."));
    // Comment lines start with a marked word written as in the text, marks included.
    const QStringList lignes = QString(e.TexteCommentaires).remove(u'\r').split(u'\n');
    for (int i = 0; i < lignes.size(); ++i) {
        const QString &ligne = lignes.at(i);
        // Blank lines are skipped, which also keeps ligne.at(0) below from reading an empty line.
        if (ligne.trimmed().isEmpty()) continue;
        // k finds the colour whose opening mark starts the line, and 4 means none. The key runs up
        // to that colour's first closing mark: "<chat> est un nom" gives "<chat>", which must
        // appear in the exercise text.
        int k = 0;
        while (k < 4 && ligne.at(0) != Fn_MarquesCouleurs()[k].ouvre)
            ++k;
        const qsizetype fin = k < 4 ? ligne.indexOf(Fn_MarquesCouleurs()[k].ferme) : -1;
        const QString ou = QStringLiteral("Texte.Commentaires, ligne %1 : ").arg(i + 1);
        if (fin < 0)
            c.Avertit(ou + QStringLiteral("elle doit commencer par le mot marqué, avec ses marques "
                                          "(par exemple « <chat> »)."));
        else if (!e.TexteExercice.contains(ligne.left(fin + 1)))
            c.Avertit(ou + QStringLiteral("« %1 » ne se trouve pas dans le texte : ce commentaire ne sera "
                                          "jamais montré.")
                               .arg(ligne.left(fin + 1)));
    }
}
