#pragma once
// The sentence transformation module's exercise window: the starting
// sentence, the input box with its editing tools, the correction.
#include "exercise_shell/ui/Exercice.h"
#include "exercises/transforme/Transforme.h"
#include <QPlainTextEdit>

class QLabel;
class QPushButton;

// The input box: tells when a mouse button is released over it.
class SaisiePhrase : public QPlainTextEdit
{
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
signals:
    void relache();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
};

ReglesGenre Fn_ReglesTransforme();

class FenetreTransforme : public Exercice, public EcranTransforme
{
    Q_OBJECT
public:
    explicit FenetreTransforme(QWidget *parent = nullptr);

    QLabel *Etiq_PhraseDepart, *Etiq_Corrige;
    SaisiePhrase *Saisie_Phrase;
    QPushButton *Btn_Couper, *Btn_Copier, *Btn_Coller, *Btn_Recommencer;
    // The normalised exact and acceptable answers of the screen.
    ReponsesPhrase Listes;

    // The pupil's sentence as the package writes texts (CR LF line ends).
    QString Fn_Saisie() const;

    void Couper_Click();
    void Copier_Click();
    void Coller_Click();
    void Recommencer_Click();

protected:
    void InitialiseGenre() override;
    void LitChampGenre(const QString &nom, const QString &valeur) override;
    void EffaceGenre() override;
    void DisposeGenre() override;
    void MontreReponses() override;
    void CommenceGenre() override;
    Verdict Juge(bool final) override;
    void ReprendSaisie() override;
    bool Fn_VerificationPossible() const override { return m_modifiee; }
    void AbandonGenre() override;
    void IconesGenre(bool actif) override;
    void AfficheEcran() override;
    void TailleTexteGenre() override;

private:
    void Change();
    void ActualiseOutils();
    void PoseTexte(const QString &texte);
    void PeintSaisie(const QColor &couleur);
    void MontreVerdict(const QString &texte, const QColor &couleur);
    void AjustePoliceVerdict();
    void MontreCorrection(const QString &texte, const QColor &couleur);

    QFont m_policeConsigne;    // the shell's instruction font, given back between screens
    bool m_chargement = false; // a screen is being reset or shown: changes are not the pupil's
    bool m_modifiee = false;   // changed since the start or the last check
};
