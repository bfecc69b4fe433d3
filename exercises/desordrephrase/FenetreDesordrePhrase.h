#pragma once
// The word re-ordering module's exercise window: the labels of the sentence
// and its intruders, the shuffle row and the answer line, the shuffle button.
#include "exercises/desordrephrase/DesordrePhrase.h"
#include "exercise_shell/ui/Exercice.h"
#include <QLabel>

class QFrame;
class QPushButton;

// A piece of the sentence (or an intruder): clicked, dragged, or taken and
// dropped with Space (the shell's draggable label).
class EtiqMorceau : public EtiqGlisse
{
    Q_OBJECT
public:
    EtiqMorceau(int index, const QString &texte, QWidget *parent);
    const int index;
};

ReglesGenre Fn_ReglesDesordrePhrase();

class FenetreDesordrePhrase : public Exercice, public EcranDesordrePhrase
{
    Q_OBJECT
public:
    explicit FenetreDesordrePhrase(QWidget *parent = nullptr);

    QList<EtiqMorceau *> EtiqMot;
    QPushButton *Btn_Melanger;
    QFrame *Trait, *Trait2, *LigneEtiquettes;
    PhraseDesordre Phrase;

    // The one move of a label, whatever asked for it (click, tap, drop, key):
    // onto the end of the answer line, or back home. False when it does not react.
    bool Deplace(int i);
    void Melanger_Click();
    // The label taken with Space (-1 when none); Escape lets it go.
    int Fn_Prise() const;
    // Space on a label: takes it, or drops the label taken on the zone of this one.
    void Espace(int i);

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

private:
    int Fn_HautMelange() const;
    int Fn_HautReponse() const;
    void Applique(int i, const EtiquetteDesordre &e);
    void AppliqueTout();
    void OrdreTabulation();
    void FocusSuivant();
    bool Fn_DansReponse(QWidget *cible, const QPoint &global) const;
    void ConfigureGlissement();
    void Prend(int i);

    int m_ligneEtiquettes = 0; // tops of the three lines (twips)
    int m_trait = 0;
    bool m_bouge = false; // a move since the start or the last check
};
