/*
 * A modal dialog that shows the work modules read from the exercise list file in the rights
 * folder, one checkable row each, and lets the teacher tick all, untick all, save or reset. The
 * constructor builds and wires the controls, then fills the list once through ChargeModules.
 * Enregistre turns the rows back into a ListeModules in display order, writes it to the same file,
 * and accepts the dialog only if the write succeeds. Reinitialise, after a Yes, removes the file,
 * rejects the dialog and then calls FinProgramme.
 */
#include "main_program/src/SelectionModules.h"

#include "main_program/src/Catalogue.h"
#include "common/ui/Controles.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/MessageBox.h"
#include "common/ui/Plateforme.h"
#include "common/core/Script.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

SelectionModules::SelectionModules(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SélectionModules"));
    setWindowTitle(QStringLiteral("Lexorama - Sélection des modules de travail"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(Tw(11400), Tw(6600));

    etiq = CreeEtiquette(this, QStringLiteral("etiq"),
                         QStringLiteral("Cochez le ou les modules que vous souhaitez proposer aux élèves."));
    etiq->setFont(Fn_Police(QStringLiteral("Arial"), 9.75, true));
    PlaceTw(etiq, 180, 120, 11040, 300);
    Liste_Modules = new QListWidget(this);
    Nomme(Liste_Modules, QStringLiteral("Liste_Modules"), QStringLiteral("Modules de travail"));
    Liste_Modules->setFont(Fn_Police(QStringLiteral("Courier New"), 9));
    PlaceTw(Liste_Modules, 180, 480, 11040, 4800);

    Btn_Cocher =
        CreeBouton(this, QStringLiteral("Btn_Cocher"), QStringLiteral("☑"), QString(), QStringLiteral("Cocher tout"));
    Btn_Decocher = CreeBouton(this, QStringLiteral("Btn_Décocher"), QStringLiteral("☐"), QString(),
                              QStringLiteral("Décocher tout"));
    Btn_Cocher->setAccessibleName(QStringLiteral("Cocher tout"));
    Btn_Decocher->setAccessibleName(QStringLiteral("Décocher tout"));
    Btn_Cocher->setFont(Fn_Police(QStringLiteral("Arial"), 16));
    Btn_Decocher->setFont(Fn_Police(QStringLiteral("Arial"), 16));
    Btn_Reinitialiser =
        CreeBouton(this, QStringLiteral("Btn_Réinitialiser"), QStringLiteral("RAZ"), QStringLiteral("Btn_Calculer"),
                   QStringLiteral("Réinitialise la liste des exercices (suite à une mise à jour par "
                                  "exemple - nécessite de relancer le programme)"));
    Btn_Enregistrer = CreeBouton(
        this, QStringLiteral("Btn_Enregistrer"), QStringLiteral("Enregistrer"), QStringLiteral("Btn_Valider"),
        QStringLiteral("Sauvegarde la liste des exercices auxquels les élèves pourront accéder"));
    PlaceTw(Btn_Cocher, 180, 5520, 720, 720);
    PlaceTw(Btn_Decocher, 1020, 5520, 720, 720);
    PlaceTw(Btn_Reinitialiser, 5400, 5520, 2400, 800);
    PlaceTw(Btn_Enregistrer, 8820, 5520, 2400, 800);
    connect(Btn_Cocher, &QPushButton::clicked, this, [this] { CocheTout(true); });
    connect(Btn_Decocher, &QPushButton::clicked, this, [this] { CocheTout(false); });
    connect(Btn_Enregistrer, &QPushButton::clicked, this, &SelectionModules::Enregistre);
    connect(Btn_Reinitialiser, &QPushButton::clicked, this, &SelectionModules::Reinitialise);
    // Default end action leaves the application's event loop with code 0; being a public member, a
    // caller can replace it, or clear it so that Reinitialise only closes the dialog.
    FinProgramme = [] { QCoreApplication::exit(0); };

    HabilleFenetre(this);
    ChargeModules();
    NommeAccessibles(this);
    // Centres the dialog on its parent: for a parent centred at (600,400) and a 200×100 dialog
    // whose own centre is about (100,50), the dialog moves to about (500,350).
    if (parent) move(parent->geometry().center() - rect().center());
}

// The path is rebuilt from Chemins() on each call, so loading, saving and removal all use whatever
// folders are set at that moment.
QString SelectionModules::fichier() const { return Chemins().dossierDroits + Fn_NomListeExercices(); }

void SelectionModules::ChargeModules()
{
    // Clearing first makes a repeated call replace the rows instead of adding a second copy.
    Liste_Modules->clear();
    for (const auto &[coche, texte] : Fn_LitModules(fichier())) {
        auto *item = new QListWidgetItem(texte, Liste_Modules);
        // The flag lets the user toggle each box; the starting state comes from the flag read for
        // that line of the file.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
    }
}

void SelectionModules::CocheTout(bool coche)
{
    for (int i = 0; i < Liste_Modules->count(); ++i)
        Liste_Modules->item(i)->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
}

void SelectionModules::Enregistre()
{
    ListeModules modules;
    // Rows are collected in display order with their text unchanged, so only the check states can
    // differ from what was loaded.
    for (int i = 0; i < Liste_Modules->count(); ++i)
        modules.append({Liste_Modules->item(i)->checkState() == Qt::Checked, Liste_Modules->item(i)->text()});
    // On a failed write the dialog stays open and the message names the file, so the teacher can
    // try again.
    if (!SauveScript(fichier(), Fn_TexteModules(modules))) {
        MessageErreur(windowTitle(),
                      QStringLiteral("La liste n'a pas pu être enregistrée :") + RetourLigne + fichier());
        return;
    }
    accept();
}

void SelectionModules::Reinitialise()
{
    const int r = Message(IconeMessage::Information, windowTitle(),
                          QStringLiteral("Vous allez remettre à jour la liste des exercices disponibles. Les "
                                         "sélections que vous avez déjà effectuées seront perdues. Le programme "
                                         "devra être relancé. Voulez-vous poursuivre ?"),
                          QMessageBox::Yes | QMessageBox::No, this);
    // Any answer other than Yes leaves both the file and the dialog as they were.
    if (r != QMessageBox::Yes) return;
    // A file that does not exist yet is not an error here; there is simply nothing to remove.
    if (QFile::exists(fichier())) QFile::remove(fichier());
    // The dialog is rejected before FinProgramme runs, so whoever opened it sees Rejected, not
    // Accepted.
    done(QDialog::Rejected);
    if (FinProgramme) FinProgramme();
}

#include "moc_SelectionModules.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
