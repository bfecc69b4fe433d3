/*
 * Builds a fixed-size modal dialog that shows a prompt above a masked line edit and hands back
 * what was typed. The constructor lays out the controls, dresses the window and centres it.
 * Fn_DemandeMotPasse runs the dialog and reads Reponse, which only the Ok button fills, so
 * cancelling or closing the window gives an empty string.
 */
#include "main_program/src/SaisieMotPasse.h"

#include "common/ui/Controles.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/Plateforme.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

SaisieMotPasse::SaisieMotPasse(const QString &invite, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SaisieMotPasse"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(Tw(5400), Tw(2700));

    Etiq_Commentaire = CreeEtiquette(this, QStringLiteral("Etiq_Commentaire"), QString(), QStringLiteral("Invite"));
    Etiq_Commentaire->setAlignment(Qt::AlignCenter);
    Etiq_Commentaire->setWordWrap(true);
    Etiq_Commentaire->setFont(Fn_Police(QStringLiteral("Arial"), 9.75, true));
    Etiq_Commentaire->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    PlaceTw(Etiq_Commentaire, 120, 120, 5160, 500);

    Saisie_texte = new QLineEdit(this);
    Nomme(Saisie_texte, QStringLiteral("Saisie_texte"), QStringLiteral("Mot de passe"));
    Saisie_texte->setEchoMode(QLineEdit::Password);
    Saisie_texte->setFont(Fn_Police(QStringLiteral("Arial"), 26.25));
    Saisie_texte->setStyleSheet(
        QStringLiteral("QLineEdit { color: rgb(128, 0, 0); lineedit-password-character: 42; }"));
    PlaceTw(Saisie_texte, 360, 700, 4680, 750);

    Btn_Ok = CreeBouton(this, QStringLiteral("Btn_Ok"), QStringLiteral("&Suite"), QStringLiteral("Btn_Valider"));
    Btn_Annuler =
        CreeBouton(this, QStringLiteral("Btn_Annuler"), QStringLiteral("&Annuler"), QStringLiteral("Btn_Annuler"));
    // Ok is the default button, so pressing Return in the edit confirms the typed text just as a
    // click would.
    Btn_Ok->setDefault(true);
    PlaceTw(Btn_Annuler, 600, 1700, 1900, 800);
    PlaceTw(Btn_Ok, 2900, 1700, 1900, 800);
    setTabOrder(Btn_Annuler, Btn_Ok); // Tab from left to right

    connect(Btn_Ok, &QPushButton::clicked, this, [this] {
        // Surrounding whitespace is dropped, so an answer made only of spaces comes back empty,
        // exactly like a cancel.
        m_reponse = Saisie_texte->text().trimmed();
        accept();
    });
    connect(Btn_Annuler, &QPushButton::clicked, this, &QDialog::reject);

    HabilleFenetre(this);
    // The darker background starts from the palette that HabilleFenetre has just set, so this step
    // has to come after that call.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Fn_CouleurAssombrie(pal.color(QPalette::Window), 24));
    setPalette(pal);
    setWindowTitle(NomLogiciel + QStringLiteral(" - Mot de passe"));
    Etiq_Commentaire->setText(invite);
    NommeAccessibles(this);
    // The dialog is centred on the primary screen, not on the parent; with no screen it stays
    // where Qt places it.
    if (const QScreen *ecran = QGuiApplication::primaryScreen())
        move(ecran->availableGeometry().center() - rect().center());
    Saisie_texte->setFocus();
}

QString Fn_DemandeMotPasse(const QString &invite, QWidget *parent)
{
    // This blocks until the dialog closes. The exec result code is ignored; only the stored answer
    // counts.
    SaisieMotPasse fenetre(invite, parent);
    fenetre.exec();
    return fenetre.Reponse();
}

#include "moc_SaisieMotPasse.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
