#pragma once
// A small kind for the shell's own tests: a row of words to tick, some of
// them right (written "*mot"). Its rules are those of a multiple-choice
// screen: "Vérifier" offered once a word is ticked, Enter presses it, an
// unfinished check says "Ce n'est pas tout !", the picture frame moves with
// each screen. A screen whose text is "FIN" ends the module while it is laid out.
#include "exercise_shell/ui/Exercice.h"

class QPushButton;

ReglesGenre Fn_ReglesEssai();

class GenreEssai : public Exercice
{
public:
    explicit GenreEssai(QWidget *parent = nullptr);
    QList<QPushButton *> Cases;
    QString Membre(const QString &nom) const { return Fn_Membre(nom); }
    // Frame of the picture for a screen (twips): it moves with the screen number.
    static QRect Fn_CadreEcran(int numEcran) { return QRect(300 + 100 * numEcran, 1200, 2400, 1800); }

protected:
    void LitChampGenre(const QString &nom, const QString &valeur) override;
    void EffaceGenre() override;
    void DisposeGenre() override;
    void AfficheEcran() override;
    Verdict Juge(bool final) override;
    bool Fn_VerificationPossible() const override;
    void AbandonGenre() override;

private:
    QString m_texte;
};
