#pragma once
// The member form: creates a record or edits the record at a path (Ouvre);
// accepted when the record was saved, rejected when abandoned.
#include "main_program/src/Membre.h"

#include <QDialog>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Saisie_Utilisateur : public QDialog
{
    Q_OBJECT
public:
    // The controls only; Ouvre fills them.
    explicit Saisie_Utilisateur(QWidget *parent = nullptr);
    // Fills the form with the record at `chemin` (a message when it is not a
    // member's record), or for a new member when it is empty.
    void Ouvre(const QString &chemin);

    std::array<QLineEdit *, kNbChamps> Saisie_Champ{};
    QLineEdit *Saisie_ConfirmationMotPasse;
    std::array<QRadioButton *, 2> Option_Sexe{};
    std::array<QRadioButton *, 3> Option_Profil{};
    QFrame *Support_Profil;
    QComboBox *liste_JourNaiss, *Liste_MoisNaiss, *Liste_AnneeNaiss;
    QCheckBox *Coche_Bilan, *Coche_Auteur;
    QPushButton *Btn_Aide, *Btn_Annuler, *Btn_MembreSauver;
    QStringList Liste_loggins, Liste_Identifiants;

    void Remplis_ListeDates();
    void InitialiseZones();
    void ChargeFiche(const QString &chemin);
    void TesteBoutons();
    FicheMembre Fn_Fiche() const; // the record as the controls hold it
    QString Chemin() const { return m_chemin; }

private:
    void ChoixProfil(int indice);
    void Sauve();
    QString m_chemin;
    bool m_chargement = false;
};
