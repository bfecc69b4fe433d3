/*
 * Holds the model of a word re-ordering screen: a list of labels whose first n entries are the
 * sentence pieces in their right order, followed by the intruders. Cree builds the labels.
 * MontreAvant, or Commence followed by Melange, lays them out. Deplace moves one label between the
 * shuffle zone and the answer line. Verifie validates the right beginning of the answer line,
 * sends back everything from the first wrong label on, and records each change as a step. The row
 * a label stands on is only its surLigne flag and x is its left end, so the window must redraw
 * after each call.
 */
#include "exercises/desordrephrase/DesordrePhrase.h"
#include "exercise_shell/core/Exos.h"
#include <algorithm>
#include <cmath>
#include <map>

using Etat = EtiquetteDesordre::Etat;
using Couleur = EtiquetteDesordre::Couleur;
using Sorte = PasVerification::Sorte;

QStringList PhraseDesordre::Fn_Textes(const QString &phrase, const QString &intrus)
{
    // The intruders come after the pieces, so every index from the piece count on is an intruder;
    // Cree relies on this order.
    QStringList textes = Fn_DecoupeMorceaux(phrase);
    if (!intrus.isEmpty()) textes << Fn_DecoupeMorceaux(intrus);
    return textes;
}

void PhraseDesordre::Cree(const QString &phrase, const QString &intrus, const QList<int> &largeurs,
                          int hauteurEtiquette)
{
    etiquettes.clear();
    hauteur = hauteurEtiquette;
    const QStringList morceaux = Fn_DecoupeMorceaux(phrase);
    // n counts only the sentence's pieces; e.intrus below is set from this boundary.
    n = int(morceaux.size());
    const QStringList textes = Fn_Textes(phrase, intrus);
    for (int i = 0; i < textes.size(); ++i) {
        EtiquetteDesordre e;
        e.texte = textes[i];
        // A label without a width gets 0.
        e.largeur = i < largeurs.size() ? largeurs[i] : 0;
        e.intrus = i >= n;
        etiquettes << e;
    }
}

void PhraseDesordre::MontreAvant()
{
    // Pieces are laid end to end with no gap, and every label is frozen so Fn_Mobile refuses them
    // all.
    int x = kGaucheLignes;
    for (int i = 0; i < etiquettes.size(); ++i) {
        EtiquetteDesordre &e = etiquettes[i];
        e.etat = Etat::Figee;
        e.visible = !e.intrus;
        if (e.intrus) continue;
        e.couleur = Couleur::Montree;
        e.surLigne = true;
        e.x = x;
        x += e.largeur;
    }
}

void PhraseDesordre::Commence(const QList<int> &ordre)
{
    for (EtiquetteDesordre &e : etiquettes) {
        // Validated and frozen labels are freed too, so the following Melange repositions every
        // label.
        e.etat = Etat::Libre;
        e.domicile = 0;
    }
    Melange(ordre);
}

// A third of the label height, rounded: a height of 300 gives a gap of 100.
int PhraseDesordre::Fn_Ecart() const { return int(std::lround(hauteur / 3.0)); }

void PhraseDesordre::Melange(const QList<int> &ordre)
{
    int x = kGaucheLignes;
    for (int i : ordre) {
        // Indices outside the list are skipped without taking any room in the row.
        if (i < 0 || i >= etiquettes.size()) continue;
        EtiquetteDesordre &e = etiquettes[i];
        // A validated label keeps its place on the line; a frozen intruder is moved into the row
        // but keeps its colour and its old home.
        if (e.etat == Etat::Placee) continue;
        e.surLigne = false;
        e.x = x;
        if (e.etat != Etat::Figee) {
            e.domicile = x;
            e.couleur = Couleur::Libre;
        }
        e.visible = true;
        // With widths 400 and 500 and a gap of 100, labels start at x 300, 800 and then 1400.
        x += e.largeur + Fn_Ecart();
    }
}

bool PhraseDesordre::Fn_Mobile(int i) const
{
    return i >= 0 && i < etiquettes.size() && etiquettes[i].etat == Etat::Libre && etiquettes[i].visible;
}

QList<int> PhraseDesordre::Fn_OrdreLigne() const
{
    QList<int> ordre;
    for (int i = 0; i < etiquettes.size(); ++i)
        if (etiquettes[i].surLigne) ordre << i;
    // stable_sort keeps the lower index first when two left ends are equal.
    std::stable_sort(ordre.begin(), ordre.end(), [this](int a, int b) { return etiquettes[a].x < etiquettes[b].x; });
    return ordre;
}

void PhraseDesordre::RangeLigne()
{
    // Closes the hole left by a label that went back, packing the line from the left with
    // kEcartReponse between labels.
    int x = kGaucheLignes;
    for (int i : Fn_OrdreLigne()) {
        etiquettes[i].x = x;
        x += etiquettes[i].largeur + kEcartReponse;
    }
}

void PhraseDesordre::Renvoie(int i)
{
    etiquettes[i].surLigne = false;
    // domicile is the place Melange or F_OrdonneHomonymes gave it in the shuffle row.
    etiquettes[i].x = etiquettes[i].domicile;
}

bool PhraseDesordre::Deplace(int i)
{
    if (!Fn_Mobile(i)) return false;
    EtiquetteDesordre &e = etiquettes[i];
    if (e.surLigne) {
        Renvoie(i);
        // Going back is followed by repacking. Going onto the line only appends after the
        // rightmost right end; on an empty line the first label lands at 300 + 45 = 345.
        RangeLigne();
        return true;
    }
    int droite = kGaucheLignes;
    for (const EtiquetteDesordre &f : etiquettes)
        if (f.surLigne) droite = std::max(droite, f.x + f.largeur);
    e.x = droite + kEcartReponse;
    e.surLigne = true;
    return true;
}

bool PhraseDesordre::Fn_Fini() const
{
    // Only pieces count; intruders may stay in the shuffle zone.
    for (int i = 0; i < n; ++i)
        if (!etiquettes[i].surLigne) return false;
    return true;
}

int PhraseDesordre::Fn_Validees() const
{
    int v = 0;
    for (int i = 0; i < n; ++i)
        if (etiquettes[i].etat == Etat::Placee) ++v;
    return v;
}

bool PhraseDesordre::F_OrdonneHomonymes()
{
    // Free labels grouped by caption (exact, case kept), in index order.
    std::map<QString, QList<int>> groupes;
    for (int i = 0; i < etiquettes.size(); ++i)
        if (etiquettes[i].etat == Etat::Libre && etiquettes[i].visible) groupes[etiquettes[i].texte] << i;
    bool bouge = false;
    for (const auto &[texte, membres] : groupes) {
        if (membres.size() < 2) continue;
        QList<int> places;   // left ends the group holds on the answer line
        QList<int> sortants; // on the line, but an identical lower label takes its place
        for (int i : membres)
            if (etiquettes[i].surLigne) places << etiquettes[i].x;
        std::sort(places.begin(), places.end());
        // The lowest indices of the group win as many places as the group holds on the line.
        // Places are given in index order, so the lower index stands leftmost, which Verifie's
        // next-index test needs.
        const QList<int> gagnants = membres.mid(0, places.size());
        QList<int> entrants;
        for (int i : membres) {
            const bool gagne = gagnants.contains(i);
            if (etiquettes[i].surLigne && !gagne) sortants << i;
            if (!etiquettes[i].surLigne && gagne) entrants << i;
        }
        // A label leaving the line takes the home of the one coming in.
        for (int k = 0; k < sortants.size(); ++k) {
            EtiquetteDesordre &s = etiquettes[sortants[k]];
            EtiquetteDesordre &e = etiquettes[entrants[k]];
            std::swap(s.domicile, e.domicile);
            s.surLigne = false;
            s.x = s.domicile;
            e.surLigne = true;
            bouge = true;
        }
        for (int k = 0; k < gagnants.size(); ++k) {
            EtiquetteDesordre &g = etiquettes[gagnants[k]];
            if (g.x != places[k]) bouge = true;
            g.x = places[k];
        }
    }
    return bouge;
}

VerificationDesordre PhraseDesordre::Verifie(bool final)
{
    VerificationDesordre v;
    // The copy lets each label moved by the homonym reordering be recorded as one Echangee step.
    const QList<EtiquetteDesordre> avant = etiquettes;
    if (F_OrdonneHomonymes())
        for (int i = 0; i < etiquettes.size(); ++i)
            if (etiquettes[i].x != avant[i].x || etiquettes[i].surLigne != avant[i].surLigne)
                v.pas << PasVerification{i, Sorte::Echangee, etiquettes[i]};
    // dernier is the last accepted piece; a label is right only if it is the next piece. Line
    // order 0, 1, 3 validates 0 and 1; 3 is Fausse and anything after it is Renvoyee.
    int dernier = -1;
    for (int i : Fn_OrdreLigne()) {
        EtiquetteDesordre &e = etiquettes[i];
        if (v.erreur) {
            Renvoie(i);
            v.pas << PasVerification{i, Sorte::Renvoyee, e};
        } else if (i == dernier + 1 && i < n) {
            // A label validated by an earlier check is accepted again with no new step or point.
            if (e.etat != Etat::Placee) {
                e.etat = Etat::Placee;
                e.couleur = Couleur::Validee;
                // Snaps right against the previous piece, with no gap; that piece was accepted
                // earlier in this loop.
                e.x = i == 0 ? kGaucheLignes : etiquettes[i - 1].x + etiquettes[i - 1].largeur;
                ++v.justes;
                v.pas << PasVerification{i, Sorte::Validee, e};
            }
            dernier = i;
        } else {
            Renvoie(i);
            if (e.intrus) {
                e.etat = Etat::Figee;
                e.couleur = Couleur::Intrus;
                e.barree = true;
                v.entreeErreur = e.texte + QStringLiteral(" (intrus)");
            } else {
                v.entreeErreur = e.texte;
            }
            // Only the first wrong label reaches here, since later ones take the v.erreur branch,
            // so the points are counted once per check.
            v.faux += Fn_PointsErreur(n);
            v.erreur = true;
            v.pas << PasVerification{i, Sorte::Fausse, e};
        }
    }
    if (final) {
        // Every piece not on the line, including those just sent back, is set right after the
        // previous piece and shown as corrected.
        for (int i = 0; i < n; ++i) {
            EtiquetteDesordre &e = etiquettes[i];
            if (e.surLigne) continue;
            e.x = i == 0 ? kGaucheLignes : etiquettes[i - 1].x + etiquettes[i - 1].largeur;
            e.surLigne = true;
            e.couleur = Couleur::Corrigee;
            e.visible = true;
            v.pas << PasVerification{i, Sorte::Corrigee, e};
        }
        for (int i = n; i < etiquettes.size(); ++i)
            etiquettes[i].barree = true;
    }
    // Once finished, every label is frozen so none reacts to clicks any more.
    v.fini = final || Fn_Validees() == n;
    if (v.fini)
        for (EtiquetteDesordre &e : etiquettes)
            e.etat = Etat::Figee;
    return v;
}

QList<int> Fn_OrdreMelange(int dernier)
{
    const QString liste = Fn_ListeMelangee(dernier, 0);
    QList<int> ordre;
    // The string from Fn_ListeMelangee is read two characters at a time as label numbers; a
    // trailing odd character is dropped.
    for (int k = 0; k + 2 <= liste.size(); k += 2)
        ordre << liste.mid(k, 2).toInt();
    return ordre;
}

// Integer division: 7 pieces give 2 points; fewer than 3 pieces give 0.
int Fn_PointsErreur(int n) { return n / 3; }

Verdict Fn_VerdictDesordre(const VerificationDesordre &v)
{
    Verdict r;
    r.justes = v.justes;
    r.faux = v.faux;
    // The report names the caption of the first wrong label.
    if (v.erreur) r.listes << ListeRapport{QStringLiteral(" ===> Erreur à partir de :\\cf1  "), {v.entreeErreur}};
    r.fini = v.fini;
    r.notation = Notation::Ecart;
    return r;
}
