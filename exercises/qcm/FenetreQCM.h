#pragma once
// The multiple-choice module's exercise window: the question block with its
// five rows, the document beside the answers, and its own page layouts.
#include "exercise_shell/ui/Exercice.h"
#include "exercises/qcm/QCM.h"
#include <QLabel>
#include <QPushButton>
#include <array>

class QFrame;
class QTextEdit;

ReglesGenre Fn_ReglesQCM();

class FenetreQCM : public Exercice, public EcranQCM
{
    Q_OBJECT
public:
    explicit FenetreQCM(QWidget *parent = nullptr);

    QFrame *Support_Questions;
    QLabel *etiq_question;
    std::array<QPushButton *, 5> Coche_vrai{};
    std::array<QLabel *, 5> Etiq_Reponse{};
    QTextEdit *AfficheDocumentRTF;
    QFrame *ligne_question, *LigneBasse;

    // The row's key once laid out (Aucune: row not shown).
    CleQCM Fn_Cle(int i) const { return m_cles[i]; }

protected:
    void LitChampGenre(const QString &nom, const QString &valeur) override;
    void EffaceGenre() override;
    void DisposeGenre() override;
    Verdict Juge(bool final) override;
    void ReprendSaisie() override;
    void AbandonGenre() override;
    void AfficheEcran() override;

private:
    void Coche(int i);
    void Peint(int i, const QColor &couleur, bool barre);
    void ActiveCoches(bool actif);

    std::array<CleQCM, 5> m_cles{};
    std::array<bool, 5> m_jugee{};
};
