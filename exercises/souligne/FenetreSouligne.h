#pragma once
// The underlining module's exercise window: the text's words on the shell's
// window, underlined (or struck through) by a click, a tap or Space.
#include "exercise_shell/ui/Exercice.h"
#include "exercises/souligne/Souligne.h"
#include "exercise_shell/ui/TexteMots.h"

// A word of the text with its mark.
class EtiqMotSouligne : public EtiqMot
{
    Q_OBJECT
public:
    EtiqMotSouligne(const MotTexte &m, QWidget *parent);
    MotSouligne etat;
};

ReglesGenre Fn_ReglesSouligne();

class FenetreSouligne : public Exercice, public EcranSouligne
{
    Q_OBJECT
public:
    explicit FenetreSouligne(QWidget *parent = nullptr);

    QList<EtiqMotSouligne *> Mots;
    TexteMots *texte;
    // The pupil marks or unmarks a word (mouse, finger, keyboard).
    void Clique(EtiqMotSouligne *mot);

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
    void Peint(EtiqMotSouligne *mot);
};
