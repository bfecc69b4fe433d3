#pragma once
// The highlighting module's exercise window: colour buttons and word labels
// on the shell's window.
#include "exercise_shell/ui/Exercice.h"
#include "exercises/surligne/Surligne.h"
#include "exercise_shell/ui/TexteMots.h"
#include <QPushButton>

// A word of the text with its highlight.
class EtiqMotSurligne : public EtiqMot
{
    Q_OBJECT
public:
    EtiqMotSurligne(const MotTexte &m, QWidget *parent);
    MotSurligne etat;
};

// A colour button. The chosen one is pressed in and framed thick and black,
// the others stand out as raised buttons: the pupil sees at once which colour
// marks, without speakers and from the back of the room.
class BoutonCouleur : public QPushButton
{
    Q_OBJECT
public:
    BoutonCouleur(const QColor &couleur, QWidget *parent);
    QColor Couleur() const { return m_couleur; }
    static constexpr int kCadre = 5;  // pixels at scale 1: the chosen one's frame
    static constexpr int kRelief = 2; // pixels at scale 1: the raised edges
    // Thicknesses at the present scale.
    static int Fn_Cadre();
    static int Fn_Relief();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QColor m_couleur;
};

ReglesGenre Fn_ReglesSurligne();

class FenetreSurligne : public Exercice, public EcranSurligne
{
    Q_OBJECT
public:
    explicit FenetreSurligne(QWidget *parent = nullptr);

    std::array<QPushButton *, 4> OptionCouleur{};
    QList<EtiqMotSurligne *> Mots;
    TexteMots *texte;

    int Fn_Plume() const;
    void Clique(EtiqMotSurligne *mot);

protected:
    void LitChampGenre(const QString &nom, const QString &valeur) override;
    void EffaceGenre() override;
    void DisposeGenre() override;
    void MontreReponses() override;
    void CommenceGenre() override;
    Verdict Juge(bool final) override;
    void AbandonGenre() override;
    void TailleTexteGenre() override;

private:
    void PlaceMots();
    void PrepareBoutons();
    void Peint(EtiqMotSurligne *mot, bool bordure);
};
