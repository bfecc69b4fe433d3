/*
 * Builds and runs the journal dialog from a script text. Fn_LitParametresJournal pulls out the
 * report body, the file path, the window aspect and the profile. The constructor lays out a frame
 * of widgets placed in twips, wires the buttons, then calls charge. charge wraps a report body
 * into a whole RTF document and reads its score line to choose a picture and, at 10, possibly a
 * sound. An existing journal file then replaces the shown text and unlocks the editor, saving and
 * printing as the profile's rights allow, through Fn_EtatJournal. Enregistre writes the box's RTF
 * back to that same file.
 */
#include "common/journal/Journal.h"

#include "common/rtf/BoiteRTF.h"
#include "common/core/Cp1252.h"
#include "common/ui/Ergonomie.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/MessageBox.h"
#include "common/ui/Plateforme.h"
#include "common/rtf/RtfEcrivain.h"
#include "common/ui/ProceduresBase.h"
#include "common/core/Script.h"
#include "common/ui/Son.h"

#include <QDate>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>

namespace
{
// Serves three uses: it replaces each ¬ of a report body, it ends the saved RTF, and it splits the
// error message.
const QString CRLF = QStringLiteral("\r\n");
// Opening of a report document whose outer group is left open; Fn_DocumentRapport appends the
// balanced body and the single closing brace.
const char *kEnteteRapport =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\\viewkind4\\uc1\\pard\\f0\\fs18";
// Size of the central frame in twips; the dialog is made 180 wider and 400 taller around it, and
// resizeEvent keeps it centred.
constexpr int kLargeurSupport = 9915, kHauteurSupport = 7335;

// Each button gets a Tag property, a tooltip and, through Nomme, its object and accessible names.
// autoDefault is off so that no button becomes the dialog's default, which Enter would press.
QPushButton *bouton(QWidget *parent, const char *nom, const char *tag, const QString &bulle, const QString &accessible)
{
    auto *b = new QPushButton(parent);
    b->setProperty("Tag", QString::fromLatin1(tag));
    b->setToolTip(bulle);
    Nomme(b, QString::fromLatin1(nom), accessible);
    b->setAutoDefault(false);
    return b;
}
}

ParametresJournal Fn_LitParametresJournal(const QString &script)
{
    ParametresJournal p;
    // In the script a report body holds ¬ (U+00AC) where lines break, and each one becomes CR LF
    // before the body reaches the RTF box.
    p.corps = Fn_Remplace(Fn_LitValeur(QStringLiteral("[TEXTE_RTF]"), script), QString(QChar(0xAC)), CRLF);
    p.fichier = Fn_LitValeur(QStringLiteral("[CHFICHIER_TEXTE_RTF]"), script);
    // toInt gives 0 for a value that is not a number, so such an aspect counts as a normal window.
    p.aspect = Fn_LitValeur(QStringLiteral("[ASPECT_FENETRE]"), script).toInt();
    p.profil = Fn_LitValeur(QStringLiteral("[PROFIL]"), script);
    return p;
}

QString Fn_DocumentRapport(const QString &corps)
{
    // a report whose braces do not pair must not end the document early
    return QString::fromLatin1(kEnteteRapport) + RtfEcrivain::Fn_CorpsEquilibre(corps) + QLatin1Char('}');
}

// Finds the first "Score sur 10 :" and reads two characters 27 further on, where the report puts
// the score after " \fs28\b\cf2 ". The regex accepts leading spaces, then digits. "9,00" reads
// "9," and gives 9; "10,00" gives 10; "7.50" gives 7. "ab" has no digit and "42" is over 10, so
// both give -1. Only two characters are read, so a third digit is never seen.
int Fn_ScoreDuRapport(const QString &corps)
{
    const qsizetype p = corps.indexOf(QStringLiteral("Score sur 10 :"));
    if (p < 0) return -1;
    static const QRegularExpression chiffres(QStringLiteral("^ *(\\d+)"));
    const QRegularExpressionMatch m = chiffres.match(corps.mid(p + 27, 2));
    if (!m.hasMatch()) return -1;
    const int n = m.captured(1).toInt();
    return n <= 10 ? n : -1;
}

// Halves the score and rounds up, as the tests expect: 9 gives 4.5 and so 5, 7 gives 4, 4 gives 2,
// 1 gives 1, 0 gives 0. Scores 0 to 10 thus name pictures 0 to 5.
int Fn_ImageScore(int score) { return Fn_EnInt(Fn_ArrondiSuperieur(score / 2.0)); }

// Without a loaded file every flag stays false. With one, the editor, editing and saving all
// follow the manage right, printing follows the print right, and the advice label is allowed.
EtatJournal Fn_EtatJournal(bool fichierCharge, bool droitGerer, bool droitImprimer)
{
    EtatJournal e;
    if (!fichierCharge) return e;
    e.ouvrirEditeur = droitGerer;
    e.modifiable = e.ouvrirEditeur;
    e.enregistrer = e.ouvrirEditeur;
    e.imprimer = droitImprimer;
    e.conseil = true;
    return e;
}

namespace
{
// The advice names only what this user may do with the journal.
QString Fn_Conseil(const EtatJournal &e)
{
    // Each combination of the print and edit flags gets its own sentence; with neither flag the
    // empty text makes charge hide the label.
    if (e.imprimer && e.modifiable)
        return QStringLiteral("Vous pouvez imprimer tout ou partie du journal (sélection), en supprimer des parties et "
                              "sauvegarder le reste.");
    if (e.imprimer) return QStringLiteral("Vous pouvez imprimer tout ou partie du journal (sélection).");
    if (e.modifiable) return QStringLiteral("Vous pouvez supprimer des parties du journal et sauvegarder le reste.");
    return QString();
}
}

// The widgets must all exist before charge runs, because charge enables, locks and fills them; the
// parameters are therefore read last.
Journal::Journal(const QString &parametres, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Journal"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    // Kept off so that a window built on the stack or run modally is not deleted on close; Montre
    // turns it on only for the modeless case.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The dialog is the frame plus a margin; both sizes go through Tw, so they follow the display
    // scale.
    resize(Tw(kLargeurSupport + 180), Tw(kHauteurSupport + 400));

    Support_Bilan = new QFrame(this);
    Support_Bilan->setObjectName(QStringLiteral("Support_Bilan"));
    Support_Bilan->setAccessibleName(QStringLiteral("Bilan"));
    Support_Bilan->setFrameShape(QFrame::NoFrame);
    PlaceTw(Support_Bilan, 0, 0, kLargeurSupport, kHauteurSupport);

    // This text is only a placeholder: charge replaces it with the advice for the profile, or
    // hides the label.
    etiq_conseil = new QLabel(QStringLiteral("Vous pouvez imprimer tout ou partie du journal (sélection), en supprimer "
                                             "des parties et sauvegarder le reste."),
                              Support_Bilan);
    etiq_conseil->setObjectName(QStringLiteral("etiq_conseil"));
    etiq_conseil->setFont(Fn_Police(QStringLiteral("Arial"), 8));
    PlaceTw(etiq_conseil, 60, 60, 9195, 225);

    Saisie_texte = new BoiteRTF(Support_Bilan);
    Saisie_texte->setObjectName(QStringLiteral("Saisie_texte"));
    Saisie_texte->setAccessibleName(QStringLiteral("Journal"));
    PlaceTw(Saisie_texte, 60, 480, 9735, 6255);

    image_score = new QLabel(Support_Bilan);
    Nomme(image_score, QStringLiteral("image_score"), QStringLiteral("Score"));
    image_score->setScaledContents(true);
    PlaceTw(image_score, 120, 6780, 480, 480);

    Btn_OuvrirEditeur = bouton(Support_Bilan, "Btn_OuvrirEditeur", "BtnT_Vers_TTexte",
                               QStringLiteral("Ouvre le fichier dans un traitement de texte."),
                               QStringLiteral("Ouvre le fichier dans un traitement de texte."));
    Btn_Enregistrer = bouton(Support_Bilan, "Btn_Enregistrer", "BtnT_Sauvegarder",
                             QStringLiteral("Met le bilan à jour si vous avez fait des modifications."),
                             QStringLiteral("Met le bilan à jour si vous avez fait des modifications."));
    Btn_Imprimer = bouton(Support_Bilan, "Btn_Imprimer", "BtnT_Imprimer",
                          QStringLiteral("Imprime la partie du bilan sélectionné (ou la totalité)"),
                          QStringLiteral("Imprime la partie du bilan sélectionné (ou la totalité)"));
    Btn_Fermer = bouton(Support_Bilan, "Btn_Fermer", "BtnT_Fermer", QString(), QStringLiteral("Fermer"));
    PlaceTw(Btn_OuvrirEditeur, 1440, 6840, 2415, 435);
    PlaceTw(Btn_Enregistrer, 3900, 6840, 2415, 435);
    PlaceTw(Btn_Imprimer, 6360, 6840, 1695, 435);
    PlaceTw(Btn_Fermer, 8100, 6840, 1695, 435);

    connect(Btn_Fermer, &QPushButton::clicked, this, &QDialog::reject); // Escape does the same
    connect(Btn_Enregistrer, &QPushButton::clicked, this, [this] { Enregistre(); });
    connect(Btn_OuvrirEditeur, &QPushButton::clicked, this, &Journal::OuvreEditeur);
    // on a printer or in a PDF file: the selection, or everything
    OffreImpression(
        Btn_Imprimer,
        [] {
            // This title names the print job and the PDF file that is proposed, for example
            // "Journal du bilan" followed by today's date.
            return QStringLiteral("Journal du bilan ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        },
        [this](QPrinter *p, bool selection) {
            if (selection)
                Saisie_texte->ImprimeSelection(p);
            else
                Saisie_texte->ImprimeTout(p);
        },
        [this] { return Saisie_texte->Fn_ASelection(); });

    // Stored before charge, which reads every field of it.
    m_parametres = Fn_LitParametresJournal(parametres);
    charge();
}

void Journal::charge()
{
    setWindowTitle(QStringLiteral("Journal du bilan - ") + NomLogiciel);
    // The loop below sets a caption only on buttons whose ImageChargee property is not true; the
    // caption is the first word of the accessible name, so the close button reads "Fermer".
    HabilleFenetre(this);
    // The buttons show their pictures; a missing picture leaves a caption.
    for (QPushButton *b : {Btn_OuvrirEditeur, Btn_Enregistrer, Btn_Imprimer, Btn_Fermer})
        if (!b->property("ImageChargee").toBool()) b->setText(b->accessibleName().section(QLatin1Char(' '), 0, 0));
    {
        QPalette pal = Saisie_texte->palette();
        // The text box takes the window's background colour instead of the usual white base.
        pal.setColor(QPalette::Base, palette().color(QPalette::Window));
        Saisie_texte->setPalette(pal);
    }
    m_son = Fn_SonAleatoire(Chemins().dossierSons, QStringLiteral("bilan"));

    // Everything starts disabled and locked; only an existing journal file unlocks anything
    // further down, so a report shown alone stays read-only.
    Btn_OuvrirEditeur->setEnabled(false);
    Btn_Imprimer->setEnabled(false);
    Btn_Enregistrer->setEnabled(false);
    etiq_conseil->hide();
    Saisie_texte->Verrouille(true);

    // A report body only affects the text, the score, the picture and the sound; the rights are
    // set later, from the file alone.
    if (!m_parametres.corps.isEmpty()) {
        Saisie_texte->ChargeTexte(Fn_DocumentRapport(m_parametres.corps));
        m_score = Fn_ScoreDuRapport(m_parametres.corps);
        // A negative score means there is no valid score line, so no picture is shown and no sound
        // is played.
        if (m_score >= 0) {
            const QString image = Fn_CheminReel(Chemins().dossierBoutons + QStringLiteral("bilan") +
                                                QString::number(Fn_ImageScore(m_score)) + QStringLiteral(".gif"));
            QPixmap pm;
            // A picture that fails to load leaves the label empty and m_image empty, so ImageScore
            // then returns "".
            if (pm.load(image)) {
                image_score->setPixmap(pm);
                ActualiseNomAccessible(image_score);
                m_image = image;
            }
            // Only a perfect score plays a sound, and only when a sound file was found and sound
            // is switched on; m_sonJoue records that it happened.
            if (m_score == 10 && !m_son.isEmpty() && SonActif) {
                JoueSonWav(m_son, SON_ASYNCHRONE);
                m_sonJoue = true;
            }
        }
    }

    // A missing or unreadable path returns with everything still disabled. An existing file
    // replaces a report already shown, but the score picture stays.
    if (m_parametres.fichier.isEmpty() || !Fn_FichierExiste(m_parametres.fichier)) return;
    Saisie_texte->ChargeFichier(m_parametres.fichier);
    const EtatJournal e = Fn_EtatJournal(true, Fn_Droit(m_parametres.profil, QStringLiteral("GERER_BILANS")),
                                         Fn_Droit(m_parametres.profil, QStringLiteral("IMPRIMER")));
    Btn_OuvrirEditeur->setEnabled(e.ouvrirEditeur);
    // Editing is allowed exactly when the profile may manage journals; without that right the text
    // stays selectable only.
    Saisie_texte->Verrouille(!e.modifiable);
    Btn_Enregistrer->setEnabled(e.enregistrer);
    Btn_Imprimer->setEnabled(e.imprimer);
    etiq_conseil->setText(Fn_Conseil(e));
    // Hidden whenever no action is allowed, since Fn_Conseil then returns empty text.
    etiq_conseil->setVisible(e.conseil && !etiq_conseil->text().isEmpty());
}

bool Journal::Enregistre()
{
    // Only ever the file it was given, replaced whole.
    if (Fn_EcritFichierAtomique(m_parametres.fichier, Cp1252::encode(Saisie_texte->TexteRTF() + CRLF))) return true;
    // On failure the user sees the window title and the target path, and the caller gets false;
    // the text in the box is kept.
    MessageErreur(windowTitle(),
                  QStringLiteral("Le journal n'a pas pu être enregistré :") + CRLF + m_parametres.fichier);
    return false;
}

void Journal::OuvreEditeur()
{
    // From now on the outside program owns the file: no more saving from here.
    Btn_Enregistrer->setEnabled(false);
    OuvreDocument(m_parametres.fichier);
}

// BoiteRTF prints the whole document when nothing is selected, so this covers both cases.
void Journal::ImprimeSur(QPrinter *imprimante) const { Saisie_texte->ImprimeSelection(imprimante); }

void Journal::Montre(bool modal)
{
    // Centres the dialog on its parent's geometry before showing it.
    if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
    // Aspect 2 maximises the window; any other value leaves the size from the constructor.
    if (m_parametres.aspect == 2) setWindowState(windowState() | Qt::WindowMaximized);
    if (modal) {
        exec();
    } else {
        // A modeless window has no owner waiting on exec, so it deletes itself on close.
        setAttribute(Qt::WA_DeleteOnClose, true);
        show();
    }
}

void Journal::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    const double h = Fn_PixelsEnTwips(height()), l = Fn_PixelsEnTwips(width());
    // Keeps the frame centred, with 200 twips taken off the height first, so it sits 100 twips
    // above the true centre. For a window of 1200 by 900 pixels the frame is placed at
    // (twips(1200)-9915)/2 and (twips(900)-7535)/2, each converted back with Tw.
    Support_Bilan->move(Tw((l - kLargeurSupport) / 2), Tw((h - kHauteurSupport - 200) / 2));
}

#include "moc_Journal.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
