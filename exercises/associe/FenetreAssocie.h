#pragma once
// The association module's exercise window: the item on show above the
// category buttons and their lists, between the guide lines.
#include "exercises/associe/Associe.h"
#include "exercise_shell/ui/Exercice.h"
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <array>

class QFrame;

// A word of the item on show: dragged onto a category, or taken by a click or
// by Space and then dropped on a category (the shell's draggable label).
class EtiqElement : public EtiqGlisse
{
    Q_OBJECT
public:
    using EtiqGlisse::EtiqGlisse;
};

// A category list: Space takes its current entry back, or drops the taken item.
class ListeCategorie : public QListWidget
{
    Q_OBJECT
public:
    using QListWidget::QListWidget;
signals:
    void active();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

ReglesGenre Fn_ReglesAssocie();

class FenetreAssocie : public Exercice, public EcranAssocie
{
    Q_OBJECT
public:
    explicit FenetreAssocie(QWidget *parent = nullptr);

    std::array<QToolButton *, 4> Btn_Ajout{};
    std::array<ListeCategorie *, 4> Liste_items{};
    // The words of the item on show; the first one keeps the item as its tag.
    QList<EtiqElement *> EtiqMot;
    QFrame *LigneGauche, *LigneDroite, *Ligne2, *Ligne3;
    TriAssocie Tri;

    // The item on show into category i (0-based): a click on its button, a
    // drop, Space. False when refused.
    bool PlaceElement(int i);
    // Entry `ligne` of category i back on show: a click on it, Space.
    bool ReprendElement(int i, int ligne);
    // The item on show is taken (for a drop by the keyboard or a click).
    bool Fn_Pris() const { return Glisseur().Fn_Prise() != nullptr; }
    // Top of the category area (twips).
    int Fn_HautLigne2() const { return m_ligne2; }

protected:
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
    void TailleTexteGenre() override;
    bool GardeFleche(QWidget *w, int touche) const override;

private:
    void Reinitialise();
    void DisposeCategories();
    void PoseImage(int i);
    void TireItem();
    void AfficheElement();
    void InitialiseElement();
    void ActiveBoutons(bool actif);
    void Synchronise(int i);
    static void Ajoute(QListWidget *l, const QString &entree);
    void Peint(int i);
    void PeintElement();
    void ConfigureGlissement();
    void Survole(int i);
    int Fn_Categorie(const QWidget *w) const;
    int Fn_CibleSous(const QPoint &global) const;
    void OrdreFocus();

    int m_ligne2 = 1140;
    int m_survol = -1; // the category under a dragged item
};
