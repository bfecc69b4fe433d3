#pragma once
// Choice of the work modules offered to the pupils ("Liste_Exercices.txt").
#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

class SelectionModules : public QDialog
{
    Q_OBJECT
public:
    explicit SelectionModules(QWidget *parent = nullptr);
    QListWidget *Liste_Modules;
    QLabel *etiq;
    QPushButton *Btn_Cocher, *Btn_Decocher, *Btn_Reinitialiser, *Btn_Enregistrer;
    void ChargeModules();
    // Ends the program after "RAZ" (the next start builds a fresh list).
    std::function<void()> FinProgramme;

private:
    void CocheTout(bool coche);
    void Enregistre();
    void Reinitialise();
    QString fichier() const;
};
