/*
 * A modal window that runs one transfer on the GUI thread and shows its log, progress and outcome.
 * The constructor builds the widgets from a Modele and routes Journal's changes into the text box.
 * showEvent queues execute once, and execute calls Travail with the window, so the work reaches
 * the log, Suivi and Peremption through it. Suivi and every log change process pending events,
 * which keeps the window painted and lets an Annuler click set m_annule, read back at the next
 * Suivi call. MontreWebImport and MontreWebExport parse a script, set Travail to a download or an
 * upload, and return whether it succeeded.
 */
#include "main_program/web/FenetreTransfert.h"
#include "common/ui/Plateforme.h"

#include "main_program/web/Envoi.h"
#include "common/core/FicGestion.h"
#include "main_program/web/Ftp.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/Son.h"
#include "main_program/web/Telechargement.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

FenetreTransfert::FenetreTransfert(const Modele &m, QWidget *parent) : QDialog(parent)
{
    setObjectName(m.nom);
    setWindowTitle(m.titre + QStringLiteral(" - ") + NomLogiciel);
    // These hints keep a title bar without the usual frame buttons and stop resizing.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setModal(true);
    HabilleFenetre(this);

    auto *v = new QVBoxLayout(this);
    Saisie_etat = new QPlainTextEdit(this);
    Saisie_etat->setObjectName(QStringLiteral("Saisie_état"));
    Saisie_etat->setReadOnly(true);
    Saisie_etat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Saisie_etat->setFont(Fn_Police(QStringLiteral("Arial"), 8.25));
    Saisie_etat->setStyleSheet(QStringLiteral("QPlainTextEdit { color: #00ff00; background: black; }"));
    v->addWidget(Saisie_etat, 1);

    // The expiry label exists only when the Modele asks for it, which is why Peremption checks for
    // null.
    if (m.peremption) {
        Etiq_Peremption = new QLabel(this);
        Etiq_Peremption->setObjectName(QStringLiteral("Etiq_Péremption"));
        Etiq_Peremption->setAlignment(Qt::AlignCenter);
        Etiq_Peremption->setStyleSheet(QStringLiteral("QLabel { color: #800000; font-weight: bold; }"));
        Etiq_Peremption->hide();
        v->addWidget(Etiq_Peremption);
    }

    Etiq_Transfert = new QLabel(this);
    Etiq_Transfert->setObjectName(QStringLiteral("Etiq_Transfert"));
    v->addWidget(Etiq_Transfert);
    auto *h = new QHBoxLayout;
    Barre_Transfert = new QProgressBar(this);
    Barre_Transfert->setObjectName(QStringLiteral("Barre_Transfert"));
    // A range of 0 to 1000 shows progress in tenths of a percent.
    Barre_Transfert->setRange(0, 1000);
    Barre_Transfert->setValue(0);
    Barre_Transfert->setTextVisible(false);
    h->addWidget(Barre_Transfert, 1);
    Btn_Annuler = new QPushButton(QStringLiteral("&Annuler"), this);
    Btn_Annuler->setObjectName(QStringLiteral("Btn_Annuler"));
    Btn_Annuler->setToolTip(QStringLiteral("Arrêter le transfert : le fichier en cours n'est pas gardé."));
    h->addWidget(Btn_Annuler);
    Btn_Fermer = new QPushButton(m.texteFermer, this);
    Btn_Fermer->setObjectName(QStringLiteral("Btn_Fermer"));
    Btn_Fermer->hide();
    h->addWidget(Btn_Fermer, 0, Qt::AlignRight);
    v->addLayout(h);

    Etiq_Synchrone = new QLabel(m.basDePage, this);
    Etiq_Synchrone->setObjectName(QStringLiteral("Etiq_Synchrone"));
    Etiq_Synchrone->setWordWrap(true);
    v->addWidget(Etiq_Synchrone);

    // The click only sets the flag, and the running work sees it at its next Suivi call. Disabling
    // the button keeps it to a single request.
    connect(Btn_Annuler, &QPushButton::clicked, this, [this] {
        m_annule = true;
        Btn_Annuler->setEnabled(false);
    });
    connect(Btn_Fermer, &QPushButton::clicked, this, &QDialog::accept);

    // Each change replaces the whole text, scrolls to the end and processes events. The work
    // blocks this thread, so without this the window would not repaint during the run.
    Journal.change = [this](const QString &texte) {
        Saisie_etat->setPlainText(texte);
        Saisie_etat->verticalScrollBar()->setValue(Saisie_etat->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
    };
    Journal.Ajoute(m.debutJournal);

    setFixedSize(Tw(8400), Tw(5700)); // at the program's scale
    // The window is centred on the primary screen's free area. With no screen, Qt's own placement
    // stays.
    if (const QScreen *s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

bool FenetreTransfert::Suivi(const QString &nom, qint64 fait, qint64 total)
{
    QCoreApplication::processEvents();
    // An empty name means no file is moving yet, so only the cancel state is returned and the
    // labels stay unchanged.
    if (nom.isEmpty()) return !m_annule; // still connecting: no file moves yet
    const QLocale fr(QLocale::French);
    Etiq_Transfert->setText(nom + QStringLiteral(" : ") + fr.toString(fait) +
                            (total > 0 ? QStringLiteral(" / ") + fr.toString(total) : QString()) +
                            QStringLiteral(" octets"));
    // Example: 250 of 1000 bytes gives 250*1000/1000 = 250, a quarter of the bar. Results are
    // clamped to 0..1000, and with an unknown total the bar stays at 0.
    Barre_Transfert->setValue(total > 0 ? int(qBound(qint64(0), fait * 1000 / total, qint64(1000))) : 0);
    return !m_annule;
}

void FenetreTransfert::Peremption(const QString &texte)
{
    if (!Etiq_Peremption) return;
    Etiq_Peremption->setText(texte);
    // Empty text hides the label.
    Etiq_Peremption->setVisible(!texte.isEmpty());
}

void FenetreTransfert::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // m_lance starts the work only once, even if the window is shown again. The zero-delay timer
    // lets the dialog appear and paint inside exec before the blocking work begins.
    if (!m_lance) {
        m_lance = true;
        QTimer::singleShot(0, this, &FenetreTransfert::execute);
    }
}

void FenetreTransfert::execute()
{
    m_enCours = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // A window with no Travail ends as a failure.
    m_succes = Travail ? Travail(*this) : false;
    QGuiApplication::restoreOverrideCursor();
    // This is cleared before either ending, so reject works again once the run is over.
    m_enCours = false;
    Btn_Annuler->hide();
    Barre_Transfert->hide();
    Etiq_Transfert->hide();
    if (m_succes) {
        Journal.Ajoute(QStringLiteral("> Transfert effectué normalement ;"));
        Journal.Ajoute(QStringLiteral("> La fenêtre va se fermer."));
        if (SonActif) JoueSonWav(Chemins().dossierSons + QStringLiteral("transi01.wav"), SON_ATTENDRE);
        // On success the window closes by itself, after the sound when sound is on.
        accept();
    } else {
        Journal.Ajoute(QStringLiteral("> Un problème est survenu, consultez le script de déroulement ;"));
        Journal.Ajoute(QStringLiteral("> Fermez ensuite cette fenêtre."));
        // On failure the window stays open, so the log can be read until Fermer is pressed.
        Btn_Fermer->show();
        Btn_Fermer->setFocus();
    }
}

void FenetreTransfert::reject()
{
    // Escape or the frame's close box: only once the run is over.
    if (!m_enCours && m_lance) QDialog::reject();
}

namespace
{
// The trailing separator lets file names be appended directly to this folder path.
QString dossierTampon() { return Fn_DossierTemporaire() + QStringLiteral("Lexorama_TamponEditeur") + Fn_Separateur(); }
}

bool MontreWebImport(const QString &parametres, QWidget *parent)
{
    const ParametresImport p = Fn_LitParametresImport(parametres);
    FenetreTransfert f({QStringLiteral("WebImport"), QStringLiteral("Téléchargement depuis le serveur WEB"),
                        QStringLiteral("Attention : le téléchargement s'effectue en mode synchrone. Le logiciel sera "
                                       "bloqué jusqu'à la fin de l'opération."),
                        QStringLiteral("&Retour"),
                        QStringLiteral("> Une connexion Internet active doit être disponible ;"), false},
                       parent);
    // `p` is captured by reference and stays in scope until exec returns, which happens only after
    // Travail has finished.
    f.Travail = [&p](FenetreTransfert &w) {
        SessionFtp ftp;
        Telechargement t(p, w.Journal);
        t.suivi = [&w](const QString &nom, qint64 fait, qint64 total) { return w.Suivi(nom, fait, total); };
        // Downloaded files go to the temporary buffer folder.
        return t.Execute(ftp, dossierTampon());
    };
    f.exec();
    // Succes reflects the run's result, whichever button closed the window.
    return f.Succes();
}

bool MontreWebExport(const QString &parametres, QWidget *parent)
{
    const ParametresExport p = Fn_LitParametresExport(parametres);
    // Only this window asks for the expiry label (last flag true), so only an upload can show an
    // expiry notice.
    FenetreTransfert f({QStringLiteral("WebExport"), QStringLiteral("Exportation vers le serveur WEB"),
                        QStringLiteral("Attention : la connexion s'effectue en mode synchrone. Le logiciel sera "
                                       "bloqué jusqu'à la fin de l'opération."),
                        QStringLiteral("&Fermer"), QStringLiteral("> Une connexion Internet doit être disponible ;"),
                        true},
                       parent);
    f.Travail = [&p](FenetreTransfert &w) {
        SessionFtp ftp;
        Envoi e(p, w.Journal);
        e.suivi = [&w](const QString &nom, qint64 fait, qint64 total) { return w.Suivi(nom, fait, total); };
        // Each source's expiry text, or an empty text, is shown or hidden in the label before that
        // file is sent.
        e.peremption = [&w](const QString &t) { w.Peremption(t); };
        return e.Execute(ftp);
    };
    f.exec();
    return f.Succes();
}

#include "moc_FenetreTransfert.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
