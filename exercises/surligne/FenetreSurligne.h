#pragma once
// The highlighting module's exercise window: colour buttons and word labels
// on the shell's window.
#include "Exercice.h"
#include "Surligne.h"
#include <QLabel>
#include <QPushButton>

// A word of the text: clickable label, also taken with the keyboard (Space)
// and the finger (a tap is a click).
class EtiqMot : public QLabel {
    Q_OBJECT
public:
    EtiqMot(const QString &texte, QWidget *parent);
    MotSurligne etat;
signals:
    void clique();
protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

// A colour button. The chosen one is pressed in and framed thick and black,
// the others stand out as raised buttons: the pupil sees at once which colour
// marks, without speakers and from the back of the room.
class BoutonCouleur : public QPushButton {
    Q_OBJECT
public:
    BoutonCouleur(const QColor &couleur, QWidget *parent);
    QColor Couleur() const { return m_couleur; }
    static constexpr int kCadre = 5;    // pixels at scale 1: the chosen one's frame
    static constexpr int kRelief = 2;   // pixels at scale 1: the raised edges
    // Thicknesses at the present scale.
    static int Fn_Cadre();
    static int Fn_Relief();
protected:
    void paintEvent(QPaintEvent *e) override;
private:
    QColor m_couleur;
};

ReglesGenre Fn_ReglesSurligne();

class FenetreSurligne : public Exercice, public EcranSurligne {
    Q_OBJECT
public:
    explicit FenetreSurligne(QWidget *parent = nullptr);

    std::array<QPushButton *, 4> OptionCouleur{};
    QList<EtiqMot *> Mots;

    int Fn_Plume() const;
    // Smallest target (twips): 9 mm at the scale of a 1280 x 1024 screen.
    static constexpr int kCibleMinTw = 271;
    EtiqMot *Fn_MotProche(const QPoint &p) const;
    void Clique(EtiqMot *mot);

protected:
    void LitChampGenre(const QString &nom, const QString &valeur) override;
    void EffaceGenre() override;
    void DisposeGenre() override;
    void MontreReponses() override;
    void CommenceGenre() override;
    Verdict Juge(bool final) override;
    void AbandonGenre() override;
    // A press beside a small word takes the word: every target is at least
    // kCibleMinTw wide and high.
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void TailleTexteGenre() override;

private:
    void PlaceMots();
    void PositionneMots();
    QFont Fn_PoliceMots() const;
    QList<MotTexte> m_mots;
    void PrepareBoutons();
    void Peint(EtiqMot *mot, bool bordure);
};
