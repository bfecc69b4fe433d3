#pragma once
// The gap-fill module's exercise window: word labels, gap boxes and the label
// pool on the shell's window.
#include "Exercice.h"
#include "Trous.h"
#include <QLabel>
#include <QLineEdit>

class QFrame;

// A gap: a one-line box holding its expected answer.
class SaisieTrou : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    enum class Etat { Ouvert, Montré, Validé, Corrigé };
    QString attendu;
    Etat etat = Etat::Ouvert;
    bool survolé = false;     // an empty box under a dragged label
    int largeurTw = 0;        // width of its last layout (twips)
signals:
    void clique();
protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

// A label of the pool: dragged onto a gap, or picked then dropped by a click
// or a key.
class EtiqTrou : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    bool dansPool = true;     // not yet in a gap
    QPoint place;             // its place in the pool (pixels)
signals:
    void presse(const QPoint &global);
    void bouge(const QPoint &global);
    void lache(const QPoint &global);
    void active();
protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

ReglesGenre Fn_ReglesTrous();

class FenetreTrous : public Exercice, public EcranTrous {
    Q_OBJECT
public:
    explicit FenetreTrous(QWidget *parent = nullptr);

    QList<QLabel *> EtiqMot;
    QList<SaisieTrou *> Trou;
    QList<EtiqTrou *> Etiquette;
    QStringList Liste_AGlisser;      // the pool: answers, then distractors
    QLabel *Etiq_Glisser;
    QFrame *LigneEtiquettes;

    // The label on top of the deck (null when the deck is empty).
    EtiqTrou *Fn_Pile() const;
    // The label picked for a drop by click or key (null when none).
    EtiqTrou *Fn_Prise() const { return m_prise; }
    void CliqueTrou(SaisieTrou *t);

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

private:
    int Fn_LargeurTw(const QString &texte) const;
    void PrepareTrous(const QStringList &reponses);
    void DimensionneTrous();
    void PlaceEtiq();
    void PlaceTexte(bool condense);
    void AnnuleTrou(SaisieTrou *t);
    void Peint(SaisieTrou *t);
    void PeintEtiquette(EtiqTrou *e);
    void ActualiseEtiquettes();
    void Prend(EtiqTrou *e);
    void Presse(EtiqTrou *e, const QPoint &global);
    void Bouge(EtiqTrou *e, const QPoint &global);
    void Lache(EtiqTrou *e, const QPoint &global);
    SaisieTrou *Fn_TrouSous(const QPoint &global) const;
    void Survole(SaisieTrou *t);
    QList<TrouSaisi> Fn_Saisies() const;

    QList<MorceauTrous> m_morceaux;
    int m_hauteurTrou = 180;
    int m_hautTexte = 0;       // top of the text in label modes (twips)
    bool m_montrées = false;   // the pool is offered (from the start to the correction)
    EtiqTrou *m_prise = nullptr;
    // A drag in progress.
    EtiqTrou *m_glissée = nullptr;
    QPoint m_depart, m_decalage;
    bool m_deplacée = false;
    SaisieTrou *m_survol = nullptr;
};
