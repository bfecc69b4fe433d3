#pragma once
// The gap-fill module's exercise window: word labels, gap boxes and the label
// pool on the shell's window.
#include "exercise_shell/ui/Exercice.h"
#include "exercises/trous/Trous.h"
#include <QLabel>
#include <QLineEdit>

class QFrame;

// A gap: a one-line box holding its expected answer.
class SaisieTrou : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    enum class Etat { Ouvert, Montre, Valide, Corrige };
    QString attendu;
    Etat etat = Etat::Ouvert;
    bool survole = false; // an empty box under a dragged label
    int largeurTw = 0;    // width of its last layout (twips)
signals:
    void clique();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

// A label of the pool: dragged onto a gap, or picked then dropped by a click
// or a key (the shell's draggable label).
class EtiqTrou : public EtiqGlisse
{
    Q_OBJECT
public:
    using EtiqGlisse::EtiqGlisse;
    bool dansPool = true; // not yet in a gap
    QPoint place;         // its place in the pool (pixels)
};

ReglesGenre Fn_ReglesTrous();

class FenetreTrous : public Exercice, public EcranTrous
{
    Q_OBJECT
public:
    explicit FenetreTrous(QWidget *parent = nullptr);

    QList<QLabel *> EtiqMot;
    QList<SaisieTrou *> Trou;
    QList<EtiqTrou *> Etiquette;
    QStringList Liste_AGlisser; // the pool: answers, then distractors
    QLabel *Etiq_Glisser;
    QFrame *LigneEtiquettes;

    // The label on top of the deck (null when the deck is empty).
    EtiqTrou *Fn_Pile() const;
    // The label picked for a drop by click or key (null when none).
    EtiqTrou *Fn_Prise() const;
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
    void ConfigureGlissement();
    SaisieTrou *Fn_TrouSous(const QPoint &global) const;
    void Survole(SaisieTrou *t);
    QList<TrouSaisi> Fn_Saisies() const;

    // The status line of the label modes, or a hint instead.
    void ConsigneEtiquettes(const QString &conseil = QString());
    QList<MorceauTrous> m_morceaux;
    int m_hauteurTrou = 180;
    int m_hautTexte = 0;     // top of the text in label modes (twips)
    bool m_montrees = false; // the pool is offered (from the start to the correction)
    ErreursPile m_erreursPile;
    SaisieTrou *m_survol = nullptr;
};
