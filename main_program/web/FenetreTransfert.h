#pragma once
// The transfer windows WebImport and WebExport: the running log, the file
// moving with its bytes, a cancel button; the run starts once the window shows.
#include "main_program/web/Deroulement.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class FenetreTransfert : public QDialog
{
    Q_OBJECT
public:
    struct Modele {
        QString nom, titre, basDePage, texteFermer, debutJournal;
        bool peremption = false;
    };
    FenetreTransfert(const Modele &modele, QWidget *parent = nullptr);

    // The run itself; true when everything went well.
    std::function<bool(FenetreTransfert &)> Travail;

    Deroulement Journal;
    // What the transfer tells the window; false once the user cancelled.
    bool Suivi(const QString &nom, qint64 fait, qint64 total);
    void Peremption(const QString &texte);
    bool Succes() const { return m_succes; }

    QPlainTextEdit *Saisie_etat;
    QLabel *Etiq_Peremption = nullptr, *Etiq_Transfert, *Etiq_Synchrone;
    QProgressBar *Barre_Transfert;
    QPushButton *Btn_Annuler, *Btn_Fermer;

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    void execute();
    bool m_lance = false, m_enCours = false, m_annule = false, m_succes = false;
};

// The two windows with their parameters (a script text); true when the
// transfer succeeded.
bool MontreWebImport(const QString &parametres, QWidget *parent);
bool MontreWebExport(const QString &parametres, QWidget *parent);
