/*
 * A modal dialog that lists the files Fn_ChercheDependants finds under a start folder for a
 * file-name filter and lets the user delete the checked ones. The constructor reads the filter,
 * start folder and name from the parameter text with Fn_LitValeur, lists each found path already
 * checked, and swaps the instruction text when nothing is found. TesteBoutons enables the delete
 * button only while a row is checked; it runs on item changes and clicks, after filling and after
 * each deletion pass.
 */
#include "main_program/src/WinSeek.h"

#include "common/ui/Controles.h"
#include "main_program/src/Dependants.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/Plateforme.h"
#include "common/core/Script.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

WinSeek::WinSeek(const QString &parametres, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WinSeek"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(Tw(8400), Tw(5400));

    etiq_consigne = CreeEtiquette(this, QStringLiteral("etiq_consigne"), QString(), QStringLiteral("Consigne"));
    etiq_consigne->setWordWrap(true);
    etiq_consigne->setFont(Fn_Police(QStringLiteral("Arial"), 9.75, true));
    PlaceTw(etiq_consigne, 180, 120, 8040, 600);
    lstFoundFiles = new QListWidget(this);
    Nomme(lstFoundFiles, QStringLiteral("lstFoundFiles"), QStringLiteral("Fichiers trouvés"));
    PlaceTw(lstFoundFiles, 180, 780, 8040, 3300);
    Btn_Supprimer = CreeBouton(this, QStringLiteral("Btn_Supprimer"), QStringLiteral("&Supprimer les fichiers cochés"),
                               QStringLiteral("Btn_Poubelle"));
    Btn_Fermer =
        CreeBouton(this, QStringLiteral("Btn_Fermer"), QStringLiteral("&Fermer"), QStringLiteral("Btn_Fermer"));
    PlaceTw(Btn_Supprimer, 180, 4320, 3600, 800);
    PlaceTw(Btn_Fermer, 5520, 4320, 2700, 800);
    connect(Btn_Supprimer, &QPushButton::clicked, this, &WinSeek::Supprime);
    connect(Btn_Fermer, &QPushButton::clicked, this, &QDialog::accept);
    connect(lstFoundFiles, &QListWidget::itemChanged, this, &WinSeek::TesteBoutons);
    // itemChanged covers toggled boxes; itemClicked also refreshes the button on a plain click on
    // a row.
    connect(lstFoundFiles, &QListWidget::itemClicked, this, &WinSeek::TesteBoutons);

    setWindowTitle(QStringLiteral("Recherche de fichiers dépendants - ") + NomLogiciel);
    HabilleFenetre(this);
    const QString filtre = Fn_LitValeur(QStringLiteral("[FILTRE]"), parametres);
    const QString depart = Fn_LitValeur(QStringLiteral("[DOSSIER_DEPART]"), parametres);
    const QString nom = Fn_LitValeur(QStringLiteral("[NOM]"), parametres);
    etiq_consigne->setText(QStringLiteral("Ces fichiers appartenaient à ") + nom +
                           QStringLiteral(". Vous pouvez les effacer maintenant si vous le souhaitez"));
    // Each found path starts checked, so a single click on the delete button removes all of them
    // by default.
    for (const QString &chemin : Fn_ChercheDependants(depart, filtre)) {
        auto *item = new QListWidgetItem(chemin, lstFoundFiles);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // With nothing found the instruction is replaced, and the delete button stays disabled because
    // no row is checked.
    if (lstFoundFiles->count() == 0)
        etiq_consigne->setText(
            QStringLiteral("Cet utilisateur n'avait pas de fichier dépendant dans les dossiers bilans !"));
    // No row is current at opening, so no file looks selected before the user acts.
    lstFoundFiles->setCurrentRow(-1);
    TesteBoutons();
    NommeAccessibles(this);
    if (parent) move(parent->geometry().center() - rect().center());
}

void WinSeek::TesteBoutons()
{
    bool coche = false;
    // The loop stops at the first checked row; an empty list leaves coche false and disables the
    // button.
    for (int i = 0; i < lstFoundFiles->count() && !coche; ++i)
        coche = lstFoundFiles->item(i)->checkState() == Qt::Checked;
    Btn_Supprimer->setEnabled(coche);
}

void WinSeek::Supprime()
{
    // Going backwards keeps the indices of rows not yet visited valid when a row is deleted: with
    // 3 rows, deleting row 2 leaves rows 0 and 1 where they were.
    for (int i = lstFoundFiles->count() - 1; i >= 0; --i) {
        QListWidgetItem *item = lstFoundFiles->item(i);
        if (item->checkState() != Qt::Checked) continue;
        // A file that will not go stays listed, so the teacher sees it.
        if (QFile::remove(item->text()) || !QFile::exists(item->text())) delete item;
    }
    // The deleted rows may have been the only checked ones, so the button state is checked again
    // after the pass.
    TesteBoutons();
}

#include "moc_WinSeek.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
