/*
 * Holds the highlighting pieces that need no window: the colours with their display shades, the
 * layout of the colour buttons, the pen's toggle on a word and the judging of words at a check.
 * Fn_Couleurs is built from Fn_MarquesCouleurs, so both tables share the same index order. A
 * VerificationSurligne is made for one check from the categories, the comment text and whether the
 * check is final. Its Juge takes one word at a time, updating the word's state and the screen's
 * right and wrong counts while it fills the error and forgotten lists and the comment text. Listes
 * and Commentaire then hand those back.
 */
#include "exercises/surligne/Surligne.h"

const std::array<DefinitionCouleur, 4> &Fn_Couleurs()
{
    // The lambda runs once. surligne is the pale shade the pupil lays and correction the full
    // shade shown for a correction, both in table order.
    static const std::array<DefinitionCouleur, 4> c = [] {
        const QColor surligne[] = {QColor(255, 255, 128), QColor(255, 128, 128), QColor(128, 128, 255),
                                   QColor(128, 255, 128)};
        const QColor correction[] = {QColor(255, 255, 0), QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 255, 0)};
        std::array<DefinitionCouleur, 4> d;
        for (int i = 0; i < 4; ++i) {
            const MarqueCouleur &m = Fn_MarquesCouleurs()[i];
            d[i] = {m.ouvre, m.ferme, m.lettre, surligne[i], correction[i]};
        }
        return d;
    }();
    return c;
}

BoutonsCouleur Fn_PrepareBoutons(const std::array<QString, 4> &noms, const QString &consigne)
{
    BoutonsCouleur b;
    std::array<int, 4> tag{};
    // Buttons are placed from green leftwards. Green sits at kGaucheBoutonVert, and each next
    // visible colour in this order stands 40 + kLargeurBoutonCouleur twips further left.
    const int ordre[] = {Vert, Bleu, Jaune, Rouge};
    int dernierChoisi = -1;
    for (int c : ordre) {
        // A colour with no category gets no button and no caption. A green trap keeps its caption
        // but stays hidden.
        if (noms[c].isEmpty()) continue;
        b.legende[c] = noms[c];
        if (c == Vert && noms[c] == kHorsSelection) continue;
        b.visible[c] = true;
        // Stores the 1-based position of the category in the instruction, ignoring case. When the
        // category is absent, indexOf gives -1, so the stored value is 0.
        tag[c] = int(consigne.indexOf(noms[c], 0, Qt::CaseInsensitive)) + 1;
        // Remembers the last visible colour in ordre, which becomes the pen when the instruction
        // names no category.
        dernierChoisi = c;
    }
    qsizetype l = 0;
    // The font follows the longest visible caption: up to 4 characters gives 14 bold, up to 10
    // gives 12 bold, anything longer 8 plain. For example "noms" and "verbes" give a longest
    // caption of 6, so 12 bold.
    for (int c = 0; c < 4; ++c)
        if (b.visible[c]) l = std::max(l, noms[c].size());
    if (l <= 4) {
        b.taillePolice = 14;
        b.gras = true;
    } else if (l <= 10) {
        b.taillePolice = 12;
        b.gras = true;
    } else {
        b.taillePolice = 8;
        b.gras = false;
    }
    int gauche = kGaucheBoutonVert;
    int meilleur = -1;
    bool premier = true;
    for (int c : ordre) {
        if (!b.visible[c]) continue;
        // With green, blue and yellow visible, the lefts are 5880, then 5880 - 1855 = 4025, then
        // 4025 - 1855 = 2170.
        if (!premier) gauche -= 40 + kLargeurBoutonCouleur;
        premier = false;
        b.gauche[c] = gauche;
        // The pen is the visible colour whose category appears earliest in the instruction, among
        // positions 1 to 254, and a tie keeps the colour met first in ordre. "Surligne les noms en
        // jaune et les verbes en rouge" picks yellow, because "noms" comes first.
        if (tag[c] > 0 && tag[c] < 255 && (meilleur < 0 || tag[c] < tag[meilleur])) meilleur = c;
    }
    // When no category is found in the instruction, the pen falls back to the last visible colour
    // in ordre. It is -1 when no button is visible.
    b.plume = meilleur >= 0 ? meilleur : dernierChoisi;
    return b;
}

bool Fn_Marque(MotSurligne &mot, int plume)
{
    // With no pen the word is left as it is. Marking with the colour the word already has clears
    // it, and any other colour replaces the old one.
    if (plume < 0) return false;
    if (mot.surligne == plume) {
        mot.surligne = -1;
        return false;
    }
    mot.surligne = plume;
    return true;
}

// Green is a trap colour for this whole check when its category is kHorsSelection.
VerificationSurligne::VerificationSurligne(const std::array<QString, 4> &noms, const QString &commentaires, bool final)
    : m_noms(noms), m_commentaires(commentaires), m_final(final), m_horsSelection(noms[Vert] == kHorsSelection)
{
}

QString VerificationSurligne::NomCouleur(int couleur) const
{
    return couleur >= 0 && couleur < 4 ? m_noms[couleur] : QString();
}

void VerificationSurligne::Erreur(const MotSurligne &mot)
{
    // Each error entry reads "word (category)". It is recorded before the highlight is cleared, so
    // it names the colour the pupil used.
    m_erreurs << mot.texte + QStringLiteral(" (") + NomCouleur(mot.surligne) + QStringLiteral(")");
}

QString VerificationSurligne::Fn_LigneCommentaire(const QString &commentaires, const QString &cle, int couleur,
                                                  const QString &genre)
{
    // A word with no colour has no comment key, so it gets no line.
    if (couleur < 0) return QString();
    return ::Fn_LigneCommentaire(commentaires, cle, Fn_Couleurs()[couleur].ouvre, Fn_Couleurs()[couleur].ferme, genre);
}

void VerificationSurligne::AjouteCommentaire(const MotSurligne &mot, int couleur, const QString &genre)
{
    const DefinitionCouleur &d = Fn_Couleurs()[couleur];
    // The key is the word wrapped in its colour's marks, as comment lines write it, for example
    // "<chat>".
    m_commentaire += Fn_LigneCommentaire(m_commentaires, d.ouvre + mot.texte + d.ferme, couleur, genre);
}

Jingle VerificationSurligne::Juge(MotSurligne &mot, int &nbJustesEcran, int &nbFauxEcran)
{
    // Locked words keep the verdict they got at an earlier check.
    if (mot.verrouille) return Jingle::Aucun;
    const int c = Fn_CouleurEtiquette(mot.etiquette);
    // A trap is an ordinary word, or a green word when green is out of selection. Only
    // highlighting a trap is wrong.
    const bool piege = c < 0 || (c == Vert && m_horsSelection);
    if (piege) {
        if (mot.surligne < 0) return Jingle::Aucun;
        ++nbFauxEcran;
        Erreur(mot);
        // Clears the highlight, locks the word and shows it in red text. The comment is the green
        // word's own line when one exists, otherwise a generic line.
        mot.surligne = -1;
        mot.verrouille = true;
        mot.rouge = true;
        const QString commentaire =
            c >= 0 ? Fn_LigneCommentaire(m_commentaires, Fn_Couleurs()[c].ouvre + mot.texte + Fn_Couleurs()[c].ferme, c,
                                         QStringLiteral("\r\nFAUX : "))
                   : QString();
        m_commentaire += commentaire.isEmpty()
                             ? QStringLiteral("\r\n") + mot.texte + QStringLiteral(" -> ne doit pas être surligné.\r\n")
                             : commentaire;
        return Jingle::Echec;
    }
    // The right colour is locked and counted right, so a later check passes over it.
    if (mot.surligne == c) {
        ++nbJustesEcran;
        mot.verrouille = true;
        AjouteCommentaire(mot, c, QStringLiteral("JUSTE : "));
        return Jingle::Reussi;
    }
    // An unmarked item is left alone before the final check. At the final check it shows its
    // correction colour, is locked and is listed as forgotten.
    if (mot.surligne < 0) {
        if (!m_final) return Jingle::Aucun;
        mot.correction = c;
        mot.verrouille = true;
        m_oublis << mot.texte;
        AjouteCommentaire(mot, c, QStringLiteral("OUBLI : "));
        return Jingle::Echec;
    }
    // Wrong colour
    ++nbFauxEcran;
    Erreur(mot);
    // A wrong colour is counted wrong and cleared at any check. Only a final check also shows the
    // correction and locks the word; otherwise the pupil may try again.
    if (m_final) {
        mot.surligne = -1;
        mot.correction = c;
        mot.verrouille = true;
        m_oublis << mot.texte;
    } else {
        mot.surligne = -1;
    }
    AjouteCommentaire(mot, c, QStringLiteral("FAUX : "));
    return Jingle::Echec;
}

QList<ListeRapport> VerificationSurligne::Listes() const
{
    // The forgotten list is added only for a final check.
    QList<ListeRapport> listes{ListeRapport::Erreurs(m_erreurs)};
    if (m_final) listes << ListeRapport::Oublis(m_oublis);
    return listes;
}
