#pragma once
// The word re-ordering module's exercise window: the labels of the sentence
// and its intruders, the shuffle row and the answer line, the shuffle button.
#include "DesordrePhrase.h"
#include "Exercice.h"
#include <QLabel>

class QFrame;
class QPushButton;

// A piece of the sentence (or an intruder): clicked, dragged, or taken and
// dropped with Space.
class EtiqMorceau : public QLabel {
    Q_OBJECT
public:
    EtiqMorceau(int index, const QString &texte, QWidget *parent);
    const int index;
signals:
    void presse(const QPoint &global);
    void bouge(const QPoint &global);
    void lache(const QPoint &global);
    void espace();
protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

ReglesGenre Fn_ReglesDesordrePhrase();

class FenetreDesordrePhrase : public Exercice, public EcranDesordrePhrase {
    Q_OBJECT
public:
    explicit FenetreDesordrePhrase(QWidget *parent = nullptr);

    QList<EtiqMorceau *> EtiqMot;
    QPushButton *Btn_Mélanger;
    QFrame *Trait, *Trait2, *LigneEtiquettes;
    PhraseDesordre Phrase;

    // The one move of a label, whatever asked for it (click, tap, drop, key):
    // onto the end of the answer line, or back home. False when it does not react.
    bool Deplace(int i);
    void Mélanger_Click();
    // The label taken with Space (-1 when none).
    int Fn_Prise() const { return m_prise; }
    // Space on a label: takes it, or drops the label taken on the zone of this one.
    void Espace(int i);
    // Escape: the label taken is let go. False when none was.
    bool Lache();

protected:
    void InitialiseGenre() override;
    void LitChampGenre(const QString &nom, const QString &valeur) override;
    void EffaceGenre() override;
    void DisposeGenre() override;
    void MontreReponses() override;
    void CommenceGenre() override;
    Verdict Juge(bool final) override;
    void ReprendSaisie() override;
    bool Fn_VerificationPossible() const override;
    void AbandonGenre() override;
    bool DeposeGenre(QWidget *source, QWidget *cible) override;
    void IconesGenre(bool actif) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    int Fn_HautMelange() const;
    int Fn_HautReponse() const;
    void Applique(int i, const EtiquetteDesordre &e);
    void AppliqueTout();
    void OrdreTabulation();
    void FocusSuivant();
    bool Fn_DansReponse(QWidget *cible, const QPoint &global) const;
    void Presse(EtiqMorceau *l, const QPoint &global);
    void Bouge(EtiqMorceau *l, const QPoint &global);
    void Lache(EtiqMorceau *l, const QPoint &global);

    int m_ligneEtiquettes = 0;   // tops of the three lines (twips)
    int m_trait = 0;
    int m_prise = -1;
    bool m_bougé = false;        // a move since the start or the last check
    // A drag in progress.
    EtiqMorceau *m_glissée = nullptr;
    QPoint m_depart, m_decalage;
    bool m_deplacée = false;
};
