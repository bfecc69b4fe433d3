#pragma once
// Word re-ordering without any window: the labels of a screen (the sentence's
// pieces, then the intruders), their two zones, the moves, the shuffle and the
// check. Positions are in twips; a window only shows what this holds.
#include "exercises/desordrephrase/ReglesDesordrePhrase.h"
#include "exercise_shell/ui/Verification.h"
#include <QList>
#include <QString>
#include <QStringList>

// Left end of both rows, and the gap between labels on the answer line.
inline constexpr int kGaucheLignes = 300;
inline constexpr int kEcartReponse = 45;

struct EtiquetteDesordre {
    enum class Etat { Libre, Placee, Figee };
    enum class Couleur { Libre, Montree, Validee, Intrus, Corrigee };
    QString texte;   // the piece exactly as written
    int largeur = 0; // twips
    bool intrus = false;
    Etat etat = Etat::Libre;
    Couleur couleur = Couleur::Libre;
    bool surLigne = false; // on the answer line (otherwise in the shuffle zone)
    int x = 0;             // left (twips)
    int domicile = 0;      // its place in the shuffle zone
    bool visible = false;
    bool barree = false;
};

// What one step of a check did to a label, and how the label stands after it.
struct PasVerification {
    enum class Sorte { Echangee, Validee, Fausse, Renvoyee, Corrigee };
    int etiquette = 0;
    Sorte sorte = Sorte::Validee;
    EtiquetteDesordre apres;
};

struct VerificationDesordre {
    QList<PasVerification> pas; // in the order they are shown
    int justes = 0;             // labels validated by this check
    int faux = 0;               // error points of this check
    bool erreur = false;        // a wrong label was met
    QString entreeErreur;       // its caption, " (intrus)" after an intruder's
    bool fini = false;          // every piece validated, or a final check
};

class PhraseDesordre
{
public:
    QList<EtiquetteDesordre> etiquettes; // 0..n-1 the sentence in order, then the intruders
    int n = 0;                           // pieces of the sentence
    int hauteur = 0;                     // height of every label (twips)

    // The labels of a screen: its pieces cut at "/", then its intruders
    // (none when the text is empty); `largeurs` gives each label's width in
    // that order.
    static QStringList Fn_Textes(const QString &phrase, const QString &intrus);
    void Cree(const QString &phrase, const QString &intrus, const QList<int> &largeurs, int hauteurEtiquette);
    int Fn_Nombre() const { return int(etiquettes.size()); }
    bool Fn_AIntrus() const { return etiquettes.size() > n; }

    // Shown before the start: the sentence frozen in its order on the answer
    // line, the intruders hidden.
    void MontreAvant();
    // The start: every label free again, then the shuffle.
    void Commence(const QList<int> &ordre);
    // Every label that is not validated goes to the shuffle zone in this
    // order (label numbers), one row from the left.
    void Melange(const QList<int> &ordre);
    // A click (or a drop on the other zone): back to the shuffle zone from the
    // answer line, or onto the end of the answer line. False when the label
    // does not react (validated or frozen).
    bool Deplace(int i);
    bool Fn_Mobile(int i) const;
    // Every piece of the sentence stands on the answer line.
    bool Fn_Fini() const;
    int Fn_Validees() const;
    // Labels of the same caption on the answer line take its places in index
    // order; a free label of the shuffle zone stands in for an identical
    // label of higher index on the line. True when a label moved.
    bool F_OrdonneHomonymes();
    // The check: the right beginning is validated, the first wrong label
    // sent back (an intruder frozen), everything after it too; a final check
    // also puts the missing pieces in place.
    VerificationDesordre Verifie(bool final);
    // The labels of the answer line in the order of their left ends (ties: lower index first).
    QList<int> Fn_OrdreLigne() const;

private:
    void RangeLigne();
    void Renvoie(int i);
    int Fn_Ecart() const;
};

// A shuffled order of the label numbers 0..dernier (the shell's two-digit shuffle).
QList<int> Fn_OrdreMelange(int dernier);
// Error points of a check that finds an error in a sentence of n pieces.
int Fn_PointsErreur(int n);
// The check's figures and report list for the shell.
Verdict Fn_VerdictDesordre(const VerificationDesordre &v);
