#pragma once
// The text-linking module's exercise window: two columns of half sentences,
// linked row by row on the shell's window.
#include "Exercice.h"
#include "RelieTexte.h"
#include <QLabel>

// A half sentence: a beginning (left) or an ending (right) of a row. A click
// (mouse, finger) or Space acts on it; a press dragged onto a half of the
// other column links them (the shell's draggable label, which stays in place).
class EtiqRelie : public EtiqGlisse {
    Q_OBJECT
public:
    EtiqRelie(bool gauche, int rangee, QWidget *parent);
    const bool gauche;
    const int rangee;
};

ReglesGenre Fn_ReglesRelieTexte();

class FenetreRelieTexte : public Exercice, public EcranRelieTexte {
    Q_OBJECT
public:
    explicit FenetreRelieTexte(QWidget *parent = nullptr);

    // Design places and sizes of the rows (twips).
    static constexpr int kLargeurTexte = 4815;
    static constexpr int kGaucheDécroché = 240;
    static constexpr int kDroitAccroché = 5160;
    static constexpr int kDécalage = 300;

    QList<PhraseRelie> liste_phrases;
    QList<EtiqRelie *> texte_gauche, texte_droit;
    // Selected half of each column (row number, -1 for none).
    int SélectionGauche = -1, SélectionDroite = -1;

    // The one way a half is clicked: mouse, finger, keyboard and tests.
    void Clique(bool gauche, int rangee);
    void Accroche(int rangee);
    void Décroche(int rangee);
    bool fn_EstAccroché(int rangee) const;
    bool fn_TesteFin() const;
    bool fn_Trouvé(int rangee) const { return m_rangees.value(rangee).trouvé; }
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
    enum class Couleur { Décroché, Accroché, Validé, Corrigé };
    struct Rangée {
        QString gauche, droite;
        int xGauche = kGaucheDécroché, xDroite = kDroitAccroché;   // twips
        int haut = 0;
        bool trouvé = false;        // the tag "trouvé": validated or corrected
        Couleur couleur = Couleur::Décroché;
    };
    void mélange();
    void PoseTextes(int rangee, const QString &gauche, const QString &droite);
    void PlaceRangées();
    void Place(int rangee);
    void Peint(int rangee);
    void ConfigureGlissement();
    EtiqRelie *Fn_EtiquetteSous(const QPoint &global) const;
    QList<RangeeRelie> Fn_Rangées() const;

    QList<Rangée> m_rangees;
    int m_hauteur = 300;        // row height (twips)
};
