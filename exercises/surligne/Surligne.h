#pragma once
// Highlighting exercises: the colours, the colour buttons, the marking and
// the check, without any window (the text's rules are in ReglesSurligne).
#include "exercises/surligne/ReglesSurligne.h"
#include "exercise_shell/ui/Verification.h"
#include <QColor>
#include <QString>
#include <QStringList>
#include <array>

struct DefinitionCouleur {
    QChar ouvre, ferme;
    QString lettre;    // tag of a word
    QColor surligne;   // pupil's highlight
    QColor correction; // strong colour of the correction
};
const std::array<DefinitionCouleur, 4> &Fn_Couleurs();

// The colour buttons of a screen.
struct BoutonsCouleur {
    std::array<bool, 4> visible{};
    std::array<QString, 4> legende;
    std::array<int, 4> gauche{}; // twips
    int taillePolice = 14;
    bool gras = true;
    int plume = -1; // selected colour
};
inline constexpr int kLargeurBoutonCouleur = 1815;
inline constexpr int kGaucheBoutonVert = 5880;
BoutonsCouleur Fn_PrepareBoutons(const std::array<QString, 4> &noms, const QString &consigne);

// State of a word label.
struct MotSurligne {
    QString texte;
    QString etiquette;
    int surligne = -1;       // pupil's highlight colour, -1 none
    int correction = -1;     // strong colour of the correction, -1 none
    bool verrouille = false; // bordered: judged
    bool rouge = false;      // red text: wrongly highlighted
};

// Marking with the pen: true when the word is now highlighted (pointé sound),
// false when it went back to the background (annule sound).
bool Fn_Marque(MotSurligne &mot, int plume);

// A check in progress: the lists, the comment text and the screen's figures.
class VerificationSurligne
{
public:
    VerificationSurligne(const std::array<QString, 4> &noms, const QString &commentaires, bool final);
    // Judges one open word; returns the sound to play (waited for).
    Jingle Juge(MotSurligne &mot, int &nbJustesEcran, int &nbFauxEcran);
    // The error list, and the forgotten list of a final check.
    QList<ListeRapport> Listes() const;
    QString Commentaire() const { return m_commentaire; }
    // Comment of a word key (e.g. "<chat>") with its kind in front, "" without one.
    static QString Fn_LigneCommentaire(const QString &commentaires, const QString &cle, int couleur,
                                       const QString &genre);

private:
    QString NomCouleur(int couleur) const;
    void Erreur(const MotSurligne &mot);
    void AjouteCommentaire(const MotSurligne &mot, int couleur, const QString &genre);
    std::array<QString, 4> m_noms;
    QString m_commentaires;
    bool m_final;
    bool m_horsSelection;
    QStringList m_erreurs, m_oublis;
    QString m_commentaire;
};
