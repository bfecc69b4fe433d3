/*
 * Small widgets and windows shared by the exercise shell: accessible naming, button pictures with
 * a text fallback, a guard against clicks on freshly shown buttons, and read-only RTF boxes. The
 * help window and the picture window read their title, button picture and content from a key
 * script through Fn_LitValeur, dress themselves with HabilleFenetre, close on their button and
 * delete themselves when closed. Without LX_AVEC_RTF, an RTF file is shown as the plain text
 * TexteSimple strips from it.
 */
#include "Fenetres.h"
#include "FicGestion.h"
#include "GlobalLexorama.h"
#include "Plateforme.h"
#include "Script.h"
#include "Cp1252.h"
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QRegularExpression>
#ifdef LX_AVEC_RTF
#include "RtfLecteur.h"
#endif

void Nomme(QWidget *w, const QString &nom, const QString &nomAccessible)
{
    w->setObjectName(nom);
    w->setAccessibleName(nomAccessible);
}

void ImageBouton(QPushButton *bouton, const QString &fichier, const QString &fichierDesactive)
{
    QPixmap pm;
    if (!fichier.isEmpty() && pm.load(Fn_CheminReel(fichier))) {
        QIcon icone(pm);
        QPixmap des;
        if (!fichierDesactive.isEmpty() && des.load(Fn_CheminReel(fichierDesactive)))
            icone.addPixmap(des, QIcon::Disabled);
        bouton->setIcon(icone);
        // The icon is 4 pixels smaller than the button each way, and the text is cleared.
        bouton->setIconSize(bouton->size() - QSize(4, 4));
        bouton->setText(QString());
    } else {
        // No picture installed: the button says what it does.
        bouton->setIcon(QIcon());
        // The fallback text is the accessible name, so Nomme must run before ImageBouton, as it
        // does in both windows below.
        bouton->setText(bouton->accessibleName());
    }
}

namespace {
int &délaiApparition()
{
    // One delay in a function-local static, shared by every guard; DefinitDélaiApparition changes
    // it for guards already installed too.
    static int ms = kDélaiApparitionMs;
    return ms;
}

// Eats the clicks that reach a button in the moments after it is shown.
class GardeApparition : public QObject {
public:
    using QObject::QObject;
protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            // Each Show restarts the timer, so the guard applies again every time the widget
            // reappears.
            m_montré.start();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // Before the first Show the timer is invalid and clicks pass; returning true keeps the
            // press, release or double click from the widget.
            if (m_montré.isValid() && m_montré.elapsed() < délaiApparition()) return true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }
private:
    QElapsedTimer m_montré;
};
}

void Fn_IgnoreClicsApparition(QWidget *w)
{
    // The filter is a child of the widget, so Qt deletes it with the widget.
    w->installEventFilter(new GardeApparition(w));
}

void DefinitDélaiApparition(int ms)
{
    délaiApparition() = ms;
}

QTextEdit *Fn_CreeBoiteRTF(QWidget *parent, const QString &nom)
{
    auto *b = new QTextEdit(parent);
    Nomme(b, nom, QStringLiteral("Document"));
    b->setReadOnly(true);
    b->setFrameShape(QFrame::NoFrame);
    b->viewport()->setAccessibleName(QStringLiteral("Document"));
    return b;
}

namespace {
// Plain text of an RTF document when the RTF reader is not available.
QString TexteSimple(const QString &rtf)
{
    QString t;
    // profondeurIgnoree is the brace depth where a skipped group began, -1 when nothing is
    // skipped; the closing brace at that depth ends the skipping.
    int profondeurIgnoree = -1, profondeur = 0;
    for (int i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf[i];
        if (c == u'{') { ++profondeur; continue; }
        if (c == u'}') { if (profondeur == profondeurIgnoree) profondeurIgnoree = -1; --profondeur; continue; }
        if (c == u'\\' && i + 1 < rtf.size()) {
            const QChar n = rtf[i + 1];
            if (n == u'\'' && i + 3 < rtf.size()) {
                // \'hh is a hex byte decoded by Cp1252::caractere; its four characters are
                // consumed even inside a skipped group.
                if (profondeurIgnoree < 0) t += Cp1252::caractere(rtf.mid(i + 2, 2).toInt(nullptr, 16));
                i += 3;
                continue;
            }
            if (!n.isLetter()) {
                if (n == u'*') profondeurIgnoree = profondeurIgnoree < 0 ? profondeur : profondeurIgnoree;
                else if (profondeurIgnoree < 0 && n != u'\r' && n != u'\n') t += n;
                ++i;
                continue;
            }
            int j = i + 1;
            while (j < rtf.size() && rtf[j].isLetter()) ++j;
            const QString mot = rtf.mid(i + 1, j - i - 1);
            while (j < rtf.size() && (rtf[j].isDigit() || rtf[j] == u'-')) ++j;
            if (j < rtf.size() && rtf[j] == u' ') ++j;
            // Font table, colour table, style sheet, info and picture groups are skipped; \par and
            // \line give a line feed, \tab a tab, and other control words are dropped.
            if (mot == u"fonttbl" || mot == u"colortbl" || mot == u"stylesheet" || mot == u"info" || mot == u"pict")
                profondeurIgnoree = profondeurIgnoree < 0 ? profondeur : profondeurIgnoree;
            else if (profondeurIgnoree < 0 && (mot == u"par" || mot == u"line")) t += QLatin1Char('\n');
            else if (profondeurIgnoree < 0 && mot == u"tab") t += QLatin1Char('\t');
            i = j - 1;
            continue;
        }
        // Raw line breaks in the source carry no text.
        if (c == u'\r' || c == u'\n') continue;
        if (profondeurIgnoree < 0) t += c;
    }
    return t;
}
}

void ChargeRTF(QTextEdit *boite, const QString &fichier)
{
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly)) {
        // An unreadable file leaves the box empty, with no earlier document left in it.
        boite->clear();
        return;
    }
    const QByteArray octets = f.readAll();
#ifdef LX_AVEC_RTF
    RtfLecteur::Charge(*boite->document(), RtfLecteur::Fn_TexteDepuisOctets(octets));
#else
    boite->setPlainText(TexteSimple(Cp1252::decode(octets)));
#endif
}

// ---------------------------------------------------------------- aide

FenetreAide::FenetreAide(const QString &script, QWidget *cadre) : QWidget(cadre, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("aide"));
    // The window frees itself once closed, so a caller must not keep its pointer past that.
    setAttribute(Qt::WA_DeleteOnClose);
    PlaceTw(this, 0, 0, 5130, 5610);
    setFixedSize(size());
    SaisieTexteRTF = Fn_CreeBoiteRTF(this, QStringLiteral("SaisieTexteRTF"));
    PlaceTw(SaisieTexteRTF, 60, 60, 5040, 4980);
    Btn_Fermer = new QPushButton(this);
    Nomme(Btn_Fermer, QStringLiteral("Btn_Fermer"), QStringLiteral("Fermer"));
    PlaceTw(Btn_Fermer, 3360, 5100, 1695, 435);
    HabilleFenetre(this);
    // The RTF box's Base colour is the window colour read after HabilleFenetre has run, so the
    // document shows on the window's own background.
    QPalette pr = SaisieTexteRTF->palette();
    pr.setColor(QPalette::Base, palette().color(QPalette::Window));
    SaisieTexteRTF->setPalette(pr);
    const QString titre = Fn_LitValeur(QStringLiteral("[TITRE]"), script);
    setWindowTitle(titre);
    // Dashes are dropped from the title: "- Aide -" gives "Aide".
    setAccessibleName(titre.trimmed().remove(QLatin1Char('-')).trimmed());
    ImageBouton(Btn_Fermer, Fn_LitValeur(QStringLiteral("[CHFICHIER_IMAGE_BOUTON]"), script));
    const QString rtf = Fn_LitValeur(QStringLiteral("[CHFICHIER_TEXTE_RTF]"), script);
    // The RTF is loaded only when the named file exists; otherwise the box stays empty.
    if (Fn_FichierExiste(rtf)) ChargeRTF(SaisieTexteRTF, rtf);
    connect(Btn_Fermer, &QPushButton::clicked, this, &QWidget::close);
    if (cadre) {
        // A top-level tool window: the point near the frame's top right corner is mapped to screen
        // coordinates.
        const QPoint haut = cadre->mapToGlobal(QPoint(cadre->width() - width() - Tw(300), Tw(400)));
        move(haut);
    }
}

// ---------------------------------------------------------------- DocumentIMG

DocumentIMG::DocumentIMG(const QString &script, QWidget *cadre) : QWidget(cadre, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint)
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
    setAccessibleName(titre.trimmed().remove(QLatin1Char('-')).trimmed());
    ImageBouton(Btn_Fermer, Fn_LitValeur(QStringLiteral("[CHFICHIER_IMAGE_BOUTON]"), script));
    const QString image = Fn_LitValeur(QStringLiteral("[CHFICHIER_IMAGE]"), script);
    QPixmap pm;
    // Default size, kept when no picture loads.
    int largeur = Tw(3000), hauteur = Tw(2000);
    if (Fn_FichierExiste(image) && pm.load(image)) {
        SupportImage->setPixmap(pm);
        SupportImage->setGeometry(0, 0, pm.width(), pm.height());
        // The button sits under the picture, right-aligned with a margin and never left of x = 0;
        // the window is as wide as the picture or the button plus margins, whichever is greater.
        Btn_Fermer->move(std::max(0, pm.width() - Tw(60) - Btn_Fermer->width()), pm.height() + Tw(60));
        largeur = std::max(pm.width(), Btn_Fermer->width() + Tw(120));
        hauteur = pm.height() + Btn_Fermer->height() + Tw(120);
    } else {
        // Without a picture the button sits in the bottom right corner of the default box.
        Btn_Fermer->move(largeur - Tw(60) - Btn_Fermer->width(), hauteur - Btn_Fermer->height() - Tw(60));
    }
    setFixedSize(largeur, hauteur);
    connect(Btn_Fermer, &QPushButton::clicked, this, &QWidget::close);
    if (cadre) move(cadre->mapToGlobal(QPoint(Tw(160), Tw(160))));
}
