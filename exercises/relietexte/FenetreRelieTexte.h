#pragma once
// The text-linking module's exercise window: two columns of half sentences,
// linked row by row on the shell's window.
#include "exercise_shell/ui/Exercice.h"
#include "exercises/relietexte/RelieTexte.h"
#include <QLabel>

// A half sentence: a beginning (left) or an ending (right) of a row. A click
// (mouse, finger) or Space acts on it; a press dragged onto a half of the
// other column links them (the shell's draggable label, which stays in place).
class EtiqRelie : public EtiqGlisse
{
    Q_OBJECT
public:
    EtiqRelie(bool gauche, int rangee, QWidget *parent);
    const bool gauche;
    const int rangee;
};

ReglesGenre Fn_ReglesRelieTexte();

class FenetreRelieTexte : public Exercice, public EcranRelieTexte
{
    Q_OBJECT
public:
    explicit FenetreRelieTexte(QWidget *parent = nullptr);

    // Design places and sizes of the rows (twips).
    static constexpr int kLargeurTexte = 4815;
    static constexpr int kGaucheDecroche = 240;
    static constexpr int kDroitAccroche = 5160;
    static constexpr int kDecalage = 300;

    QList<PhraseRelie> liste_phrases;
    QList<EtiqRelie *> texte_gauche, texte_droit;
    // Selected half of each column (row number, -1 for none).
    int SelectionGauche = -1, SelectionDroite = -1;

    // The one way a half is clicked: mouse, finger, keyboard and tests.
    void Clique(bool gauche, int rangee);
    void Accroche(int rangee);
    void Decroche(int rangee);
    bool fn_EstAccroche(int rangee) const;
    bool fn_TesteFin() const;
    bool fn_Trouve(int rangee) const { return m_rangees.value(rangee).trouve; }
    // The texts of a row (the labels may show them shortened).
    QString Fn_TexteGauche(int rangee) const { return m_rangees.value(rangee).gauche; }
    QString Fn_TexteDroit(int rangee) const { return m_rangees.value(rangee).droite; }

protected:
    void LitChampGenre(const QString &nom, const QString &valeur) override;
    void EffaceGenre() override;
    void DisposeGenre() override;
    void MontreReponses() override;
    void CommenceGenre() override;
    Verdict Juge(bool final) override;
    bool Fn_VerificationPossible() const override;
    void AbandonGenre() override;
    bool DeposeGenre(QWidget *source, QWidget *cible) override;
    bool LacheGenre() override;
    void TailleTexteGenre() override;

private:
    enum class Couleur { Decroche, Accroche, Valide, Corrige };
    struct Rangee {
        QString gauche, droite;
        int xGauche = kGaucheDecroche, xDroite = kDroitAccroche; // twips
        int haut = 0;
        bool trouve = false; // the tag "trouvé": validated or corrected
        Couleur couleur = Couleur::Decroche;
    };
    void melange();
    void PoseTextes(int rangee, const QString &gauche, const QString &droite);
    void PlaceRangees();
    void Place(int rangee);
    void Peint(int rangee);
    void ConfigureGlissement();
    EtiqRelie *Fn_EtiquetteSous(const QPoint &global) const;
    QList<RangeeRelie> Fn_Rangees() const;

    QList<Rangee> m_rangees;
    int m_hauteur = 300; // row height (twips)
};
