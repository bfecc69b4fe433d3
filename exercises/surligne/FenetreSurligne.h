#pragma once
// The highlighting module's exercise window: colour buttons and word labels
// on the shell's window.
#include "Exercice.h"
#include "Surligne.h"
#include <QLabel>

class QButtonGroup;
class QPushButton;

// A word of the text: clickable label.
class EtiqMot : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    MotSurligne etat;
signals:
    void clique();
protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
};

ReglesGenre Fn_ReglesSurligne();

class FenetreSurligne : public Exercice, public EcranSurligne {
    Q_OBJECT
public:
    explicit FenetreSurligne(QWidget *parent = nullptr);

    std::array<QPushButton *, 4> OptionCouleur{};
    QList<EtiqMot *> Mots;

    int Fn_Plume() const;
    void Clique(EtiqMot *mot);

protected:
    void LitChampGenre(const QString &nom, const QString &valeur) override;
    void EffaceGenre() override;
    void DisposeGenre() override;
    void MontreReponses() override;
    void CommenceGenre() override;
    Verdict Juge(bool final) override;
    void AbandonGenre() override;

private:
    void PlaceMots();
    void PrepareBoutons();
    void Peint(EtiqMot *mot, bool bordure);
    QButtonGroup *m_groupe;
};
