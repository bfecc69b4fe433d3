/*
 * Turns script values into two small tool windows: a help window showing an RTF document and a
 * picture window sized to its frame, each with a close button that closes and deletes it. Both
 * windows take their title, button picture and content file from the script through Fn_LitValeur.
 * ImageBouton, the RTF box helpers and the caption fitter are shared with other controls. A single
 * process-wide delay, read on every click, lets any watched widget drop mouse clicks that arrive
 * too soon after it is shown.
 */
#include "exercise_shell/ui/Fenetres.h"
#include <QScreen>
#include <QStyle>
#include <QFontMetrics>
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/Plateforme.h"
#include "common/core/Script.h"
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QRegularExpression>
#include "common/rtf/BoiteRTF.h"
#include "common/rtf/RtfLecteur.h"

// Either way the button's accessible name comes from its MotAccessible property. With a picture it
// becomes the tool tip; without one it becomes the text.
void ImageBouton(QPushButton *bouton, const QString &fichier, const QString &fichierDesactive)
{
    QPixmap pm, des;
    if (!fichierDesactive.isEmpty()) des.load(Fn_CheminReel(fichierDesactive));
    if (!fichier.isEmpty() && pm.load(Fn_CheminReel(fichier))) {
        // drawn at the button's own (scaled) size
        PoseImageBouton(bouton, pm, des, pm.size().scaled(bouton->size() - QSize(4, 4), Qt::KeepAspectRatio));
        // The text is cleared so that only the picture shows.
        bouton->setText(QString());
        // A picture button tells what it does in its tool tip.
        if (bouton->toolTip().isEmpty() || bouton->property("BulleAuto").toBool()) {
            bouton->setToolTip(bouton->property("MotAccessible").toString());
            // Marks the tool tip as set here, so a later call may replace it; a tool tip set
            // elsewhere is kept.
            bouton->setProperty("BulleAuto", true);
        }
    } else {
        // No picture installed: the button says what it does (and shows the
        // disabled picture when disabled).
        PoseImageBouton(bouton, QPixmap(), des, des.size().scaled(bouton->size() - QSize(4, 4), Qt::KeepAspectRatio));
        bouton->setText(bouton->property("MotAccessible").toString());
    }
    ActualiseNomAccessible(bouton);
}

namespace
{
// A function-local static shared by every guard. It is read at each click, so a change applies at
// once to guards already installed.
int &delaiApparition()
{
    static int ms = kDelaiApparitionMs;
    return ms;
}

// Eats the clicks that reach a button in the moments after it is shown.
class GardeApparition : public QObject
{
public:
    using QObject::QObject;

protected:
    // Before the first Show the timer is invalid and clicks pass. Each Show restarts it. Press,
    // release and double-click are swallowed while less than the delay has passed; with a delay of
    // 0, elapsed() < 0 is never true.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            m_montre.start();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (m_montre.isValid() && m_montre.elapsed() < delaiApparition()) return true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QElapsedTimer m_montre;
};
}

// The filter is a child of w, so it is deleted with it.
void Fn_IgnoreClicsApparition(QWidget *w) { w->installEventFilter(new GardeApparition(w)); }

void DefinitDelaiApparition(int ms) { delaiApparition() = ms; }

QTextEdit *Fn_CreeBoiteRTF(QWidget *parent, const QString &nom)
{
    auto *b = new QTextEdit(parent);
    Nomme(b, nom, QStringLiteral("Document"));
    b->setReadOnly(true);
    b->setFrameShape(QFrame::NoFrame);
    b->viewport()->setAccessibleName(QStringLiteral("Document"));
    return b;
}

void ChargeRTF(QTextEdit *boite, const QString &fichier)
{
    QFile f(fichier);
    // An unreadable file leaves the box empty rather than keeping an older document.
    if (!f.open(QIODevice::ReadOnly)) {
        boite->clear();
        return;
    }
    const QByteArray octets = f.readAll();
    QTextDocument &doc = *boite->document();
    RtfLecteur::Charge(doc, RtfLecteur::Fn_TexteDepuisOctets(octets));
    // The text follows the window's scale like every other text of the page:
    // sizes in points and indents, read for the design size, grow with it.
    if (Fn_Echelle() == 1.0) return;
    doc.setDefaultFont(boite->font()); // the box's own font, never scaled twice
    MetDocumentALEchelle(doc, Fn_Echelle());
}

// ---------------------------------------------------------------- help window

FenetreAide::FenetreAide(const QString &script, QWidget *cadre)
    : QWidget(cadre, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("aide"));
    setAttribute(Qt::WA_DeleteOnClose);
    PlaceTw(this, 0, 0, 5130, 5610);
    // Fixed at the size PlaceTw just gave, so it must come after it.
    setFixedSize(size());
    SaisieTexteRTF = Fn_CreeBoiteRTF(this, QStringLiteral("SaisieTexteRTF"));
    PlaceTw(SaisieTexteRTF, 60, 60, 5040, 4980);
    Btn_Fermer = new QPushButton(this);
    Nomme(Btn_Fermer, QStringLiteral("Btn_Fermer"), QStringLiteral("Fermer"));
    PlaceTw(Btn_Fermer, 3360, 5100, 1695, 435);
    HabilleFenetre(this);
    // The box's background takes the window's colour.
    QPalette pr = SaisieTexteRTF->palette();
    pr.setColor(QPalette::Base, palette().color(QPalette::Window));
    SaisieTexteRTF->setPalette(pr);
    const QString titre = Fn_LitValeur(QStringLiteral("[TITRE]"), script);
    setWindowTitle(titre);
    ImageBouton(Btn_Fermer, Fn_LitValeur(QStringLiteral("[CHFICHIER_IMAGE_BOUTON]"), script));
    const QString rtf = Fn_LitValeur(QStringLiteral("[CHFICHIER_TEXTE_RTF]"), script);
    // A missing file leaves the box empty.
    if (Fn_FichierExiste(rtf)) ChargeRTF(SaisieTexteRTF, rtf);
    connect(Btn_Fermer, &QPushButton::clicked, this, &QWidget::close);
    if (cadre) {
        // Near the frame's top right: with a frame 1000 wide and this window 400, x is 600 less
        // Tw(300), y is Tw(400), both mapped to screen coordinates.
        const QPoint haut = cadre->mapToGlobal(QPoint(cadre->width() - width() - Tw(300), Tw(400)));
        move(haut);
    }
}

// Lines are packed greedily: each word joins the last line while that line still fits the width.
// The size falls by 0.5 point until every line fits and all lines fit the height. Example: at 10
// points a word wider than the zone makes that pass fail, so 9.5 is tried, and so on. At 6 points
// the last layout is kept even if it overflows.
QString Fn_LegendeAjustee(const QString &texte, QFont &police, const QSize &zone)
{
    const QStringList mots = texte.split(u' ', Qt::SkipEmptyParts);
    QStringList lignes;
    // The 6-point floor, together with the taille <= 6 stop, ends the loop.
    for (double taille = police.pointSizeF();; taille -= 0.5) {
        QFont f = police;
        f.setPointSizeF(std::max(6.0, taille));
        const QFontMetrics fm(f);
        lignes.clear();
        bool tient = true;
        for (const QString &m : mots) {
            if (!lignes.isEmpty() && fm.horizontalAdvance(lignes.last() + u' ' + m) <= zone.width())
                lignes.last() += u' ' + m;
            else
                lignes << m;
            tient = tient && fm.horizontalAdvance(lignes.last()) <= zone.width();
        }
        // Height is the number of lines times the line spacing.
        tient = tient && int(lignes.size()) * fm.lineSpacing() <= zone.height();
        if (tient || taille <= 6) {
            police = f;
            break;
        }
    }
    return lignes.join(u'\n');
}

// ---------------------------------------------------------------- DocumentIMG

DocumentIMG::DocumentIMG(const QString &script, QWidget *cadre)
    : QWidget(cadre, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("DocumentIMG"));
    setAttribute(Qt::WA_DeleteOnClose);
    SupportImage = new QLabel(this);
    Nomme(SupportImage, QStringLiteral("SupportImage"), QStringLiteral("Image"));
    Btn_Fermer = new QPushButton(this);
    Nomme(Btn_Fermer, QStringLiteral("Btn_Fermer"), QStringLiteral("Fermer"));
    Btn_Fermer->resize(Tw(1695), Tw(435));
    HabilleFenetre(this);
    const QString titre = Fn_LitValeur(QStringLiteral("[TITRE]"), script);
    setWindowTitle(titre);
    ImageBouton(Btn_Fermer, Fn_LitValeur(QStringLiteral("[CHFICHIER_IMAGE_BOUTON]"), script));
    const QString image = Fn_LitValeur(QStringLiteral("[CHFICHIER_IMAGE]"), script);
    QPixmap pm;
    // These sizes are used only when there is no picture.
    int largeur = Tw(3000), hauteur = Tw(2000);
    const int marge = Tw(60);
    if (Fn_FichierExiste(image) && pm.load(image)) {
        // As large as the frame allows (the exercise shows it smaller), less
        // the room of the close button and of the window's title.
        QWidget *fond = cadre ? cadre->window() : nullptr;
        const QSize place = fond ? fond->size() : screen()->availableGeometry().size();
        const int titre = style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // Room for the picture is the frame less the margins, the button and the title bar. Say
        // the frame is 1000×800, marge 4, button 29 high, title 30: the zone is 992×729. A
        // 2000×1000 picture then becomes 992×496, and the window 1000×537.
        const QSize zone(place.width() - 2 * marge, place.height() - Btn_Fermer->height() - 3 * marge - titre);
        // The expansion keeps the target size positive when the frame is smaller than the margins.
        const QSize taille = pm.size().scaled(zone.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
        SupportImage->setPixmap(pm.scaled(taille, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // The window is at least as wide as the button plus its margins, and the picture is
        // centred in it.
        largeur = std::max(taille.width() + 2 * marge, Btn_Fermer->width() + 2 * marge);
        hauteur = taille.height() + Btn_Fermer->height() + 3 * marge;
        SupportImage->setGeometry((largeur - taille.width()) / 2, marge, taille.width(), taille.height());
        Btn_Fermer->move(largeur - marge - Btn_Fermer->width(), taille.height() + 2 * marge);
    } else {
        // Without a picture the button sits in the bottom right corner of the default size.
        Btn_Fermer->move(largeur - marge - Btn_Fermer->width(), hauteur - Btn_Fermer->height() - marge);
    }
    setFixedSize(largeur, hauteur);
    connect(Btn_Fermer, &QPushButton::clicked, this, &QWidget::close);
    // centred over the frame
    if (cadre) {
        QWidget *fond = cadre->window();
        move(fond->mapToGlobal(QPoint((fond->width() - largeur) / 2, (fond->height() - hauteur) / 2)));
    }
}

#include "moc_Fenetres.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
