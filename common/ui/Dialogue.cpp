/*
 * Builds and runs the pupils' message window from a script of keyed values read with Fn_LitValeur.
 * The constructor creates the text label, the logo preview and the two buttons, then Ouvre lays
 * everything out in twips. The width follows the text, the height follows the logo and the text,
 * and the buttons are placed from the bottom. Choisit records "gauche" or "droit" and closes the
 * dialog, and the Enter and Escape keys reach it only through buttons that are shown. Fn_Dialogue
 * wraps the whole thing in one modal call and returns the answer.
 */
#include "common/ui/Dialogue.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/Plateforme.h"
#include "common/core/Script.h"

#include <QApplication>
#include <QFrame>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace
{
double twipsDe(int pixels) { return Fn_PixelsEnTwips(pixels); }

// "BtnT_Oui.gif" -> "Oui": the word a picture button stands for.
QString motDeImage(const QString &chemin, const QString &defaut)
{
    QString n = Fn_NomSansExtension(Fn_NomFichier(chemin));
    for (const char *p : {"BtnT_", "Btn_"})
        if (n.startsWith(QLatin1String(p), Qt::CaseInsensitive)) n = n.mid(int(qstrlen(p)));
    return n.isEmpty() ? defaut : n;
}
}

Dialogue::Dialogue(const QString &script, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Dialogue"));
    // Title and close button only: no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    etiq_texte = new QLabel(this);
    etiq_texte->setObjectName(QStringLiteral("etiq_texte"));
    etiq_texte->setFont(Fn_PoliceTexte(QStringLiteral("MS Sans Serif"), 9.75));
    etiq_texte->setAttribute(Qt::WA_TranslucentBackground);
    // Plain text, so markup in the script is shown as written.
    etiq_texte->setTextFormat(Qt::PlainText);
    cadre_image = new QFrame(this);
    cadre_image->setObjectName(QStringLiteral("cadre_image"));
    // Never shown; its geometry is the box that AfficheImage fits the logo into.
    cadre_image->hide();
    PlaceTw(cadre_image, 600, 120, 2415, 1815);
    apercu = new QLabel(this);
    apercu->setObjectName(QStringLiteral("aperçu"));
    apercu->setScaledContents(true);
    apercu->hide();
    PlaceTw(apercu, 600, 120, 2400, 1800);
    Btn_Gauche = new QPushButton(this);
    Btn_Gauche->setObjectName(QStringLiteral("Btn_Gauche"));
    Btn_Droit = new QPushButton(this);
    Btn_Droit->setObjectName(QStringLiteral("Btn_Droit"));
    for (QPushButton *b : {Btn_Gauche, Btn_Droit}) {
        b->setAutoDefault(false); // Enter and Escape go to the window's own handler
        b->setDefault(false);
        b->resize(Tw(1995), Tw(435));
    }
    connect(Btn_Gauche, &QPushButton::clicked, this, [this] { Choisit(QStringLiteral("gauche")); });
    connect(Btn_Droit, &QPushButton::clicked, this, [this] { Choisit(QStringLiteral("droit")); });
    // Last, because Ouvre places and configures the widgets created above.
    Ouvre(script);
}

void Dialogue::Ouvre(const QString &script)
{
    setWindowTitle(Fn_LitValeur(QStringLiteral("[TITRE]"), script));
    HabilleFenetre(this);

    QString texte = Fn_LitValeur(QStringLiteral("[TEXTE]"), script);
    // Both '|' and U+00AC in the script stand for line breaks.
    texte.replace(QLatin1Char('|'), QLatin1Char('\n'));
    texte.replace(QChar(0xAC), QLatin1Char('\n'));
    const QString alignement = Fn_LitValeur(QStringLiteral("[ALIGNEMENT]"), script);
    Qt::Alignment a = Qt::AlignHCenter;
    if (alignement == QStringLiteral("Gauche"))
        a = Qt::AlignLeft;
    else if (alignement == QStringLiteral("Droit"))
        a = Qt::AlignRight;
    etiq_texte->setAlignment(a | Qt::AlignTop);
    etiq_texte->setText(texte);
    // adjustSize gives the label its natural size, which is then measured in twips.
    etiq_texte->adjustSize();
    const double lTexte = twipsDe(etiq_texte->width());
    const double hTexte = twipsDe(etiq_texte->height());

    m_largeurTw = 4590;
    // Text wider than 4390 widens the window to leave 200 twips on each side: 5000 twips of text
    // gives 5400.
    if (lTexte > m_largeurTw - 200) m_largeurTw = lTexte + 400;

    // Without a logo the text starts 200 twips down, and the height is 1300 plus the text's
    // height; 600 twips of text makes 1900.
    double hautTexte = 200, a0 = 1300;
    const QString logo = Fn_LitValeur(QStringLiteral("[CHFICHIER_LOGO]"), script);
    if (!logo.isEmpty() && Fn_FichierExiste(Fn_CheminReel(logo))) {
        apercu->move(apercu->x(), Tw(200));
        AfficheImage(logo);
        // AfficheImage has sized the preview, so it is centred across the final width here.
        apercu->move(Tw((m_largeurTw - twipsDe(apercu->width())) / 2), apercu->y());
        const double basImage = twipsDe(apercu->y() + apercu->height());
        hautTexte = basImage + 100;
        // With a logo the text sits 100 twips under the image, and the height grows by the image
        // plus 300.
        a0 = std::round(1300 + twipsDe(apercu->height()) + 300);
    } else {
        apercu->clear();
        apercu->hide();
    }
    etiq_texte->move(Tw((m_largeurTw - lTexte) / 2), Tw(hautTexte));
    m_hauteurTw = std::round(a0 + hTexte);
    setFixedSize(Tw(m_largeurTw), Tw(m_hauteurTw));

    // The buttons are 435 twips high with their bottom 500 above the window's bottom: a height of
    // 1900 puts their top at 965.
    const double hautBoutons = m_hauteurTw - 435 - 500;
    const QString droit = Fn_CheminReel(Fn_LitValeur(QStringLiteral("[CHFICHIER_IMAGE_BOUTON_DROIT]"), script));
    const QString gauche = Fn_CheminReel(Fn_LitValeur(QStringLiteral("[CHFICHIER_IMAGE_BOUTON_GAUCHE]"), script));
    auto image = [](QPushButton *b, const QString &chemin) {
        QPixmap pm;
        // The icon is set only when the picture actually loads; otherwise the button keeps its
        // plain look.
        if (!chemin.isEmpty() && Fn_FichierExiste(chemin) && pm.load(chemin)) {
            b->setIcon(QIcon(pm));
            // drawn at the button's own (scaled) size, proportions kept
            b->setIconSize(pm.size().scaled(b->size() - QSize(6, 6), Qt::KeepAspectRatio));
        }
    };
    image(Btn_Droit, droit);
    // The tooltip is set even when there is no picture; an empty path gives "Droite".
    Btn_Droit->setToolTip(motDeImage(droit, QStringLiteral("Droite")));
    ActualiseNomAccessible(Btn_Droit);
    const double lb = 1995;
    if (!gauche.isEmpty() && Fn_FichierExiste(gauche)) {
        image(Btn_Gauche, gauche);
        Btn_Gauche->setToolTip(motDeImage(gauche, QStringLiteral("Gauche")));
        ActualiseNomAccessible(Btn_Gauche);
        // Two buttons 1995 wide with a 105 gap, centred: at width 4590 the left one starts at
        // 247.5.
        const double x = (m_largeurTw - 2 * lb - 105) / 2;
        PlaceTw(Btn_Gauche, x, hautBoutons, lb, 435);
        PlaceTw(Btn_Droit, x + lb + 105, hautBoutons, lb, 435);
        Btn_Gauche->show();
    } else {
        Btn_Gauche->hide();
        // A lone right button is centred: (4590 - 1995) / 2 = 1297.5.
        PlaceTw(Btn_Droit, (m_largeurTw - lb) / 2, hautBoutons, lb, 435);
    }
    // Keys: the caller may name the answer of Escape and of Enter. Without
    // them Escape gives "gauche" when that button is shown and Enter "droit".
    auto touche = [&script](const char *cle, const QString &defaut) {
        const QString v = Fn_LitValeur(QString::fromLatin1(cle), script).trimmed().toLower();
        // After trimming and lower-casing, only "gauche" and "droit" are kept; anything else gives
        // the default.
        return (v == u"gauche" || v == u"droit") ? v : defaut;
    };
    m_echap = touche("[TOUCHE_ECHAP]", QStringLiteral("gauche"));
    m_entree = touche("[TOUCHE_ENTREE]", QStringLiteral("droit"));
    // Enter falls back to "droit" when its button is hidden. Escape keeps its value, so with no
    // left button Escape gives nothing.
    if (!Fn_Bouton(m_entree)) m_entree = QStringLiteral("droit");
    // The Enter answer is the default button and holds the focus (Space gives it too).
    QPushButton *defaut = Fn_Bouton(m_entree);
    // Btn_Droit is never hidden, so after the fallback above this pointer is not null.
    defaut->setDefault(true);
    defaut->setFocus();
    m_ouvert = true;
}

QPushButton *Dialogue::Fn_Bouton(const QString &reponse) const
{
    QPushButton *b = reponse == u"gauche" ? Btn_Gauche : Btn_Droit;
    // isVisibleTo tells whether the button will show with the dialog, so the test already works
    // before the dialog is shown.
    return b->isVisibleTo(this) ? b : nullptr;
}

void Dialogue::AfficheImage(const QString &chemin)
{
    const QString reel = Fn_CheminReel(chemin);
    // A missing file only clears the picture; whether the preview is shown is left as it was.
    if (!Fn_FichierExiste(reel)) {
        apercu->clear();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    apercu->clear();
    // The preview starts from the frame's box and keeps it when the reader cannot give a size.
    apercu->setGeometry(cadre_image->geometry());
    QImageReader lecteur(reel);
    const QSize taille = lecteur.size();
    const double boiteL = 2415, boiteH = 1815, boiteX = 600, boiteY = 120;
    if (taille.isValid() && taille.height() > 0) {
        const double r = double(taille.width()) / taille.height();
        // Fits the picture's proportions into the 2415 by 1815 box. A 400 by 200 picture (ratio 2)
        // gets full width, height floor(2415 / 2) = 1207, and top 120 + (1815 - 1207) / 2 = 424.
        if (r > boiteL / boiteH) {
            const double h = std::floor(boiteL / r);
            PlaceTw(apercu, boiteX, boiteY + (boiteH - h) / 2, boiteL, h);
        } else {
            const double l = std::floor(boiteH * r);
            PlaceTw(apercu, boiteX + (boiteL - l) / 2, boiteY, l, boiteH);
        }
    }
    QPixmap pm;
    pm.load(reel);
    // With scaled contents the pixmap stretches to the geometry just chosen.
    apercu->setPixmap(pm);
    apercu->show();
    QApplication::restoreOverrideCursor();
}

void Dialogue::Choisit(const QString &reponse)
{
    m_reponse = reponse;
    // accept ends exec in Fn_Dialogue with the answer already stored.
    accept();
}

void Dialogue::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        // The key is used up even when its button is hidden, so Escape never falls through to
        // QDialog's reject.
        if (Fn_Bouton(m_echap)) Choisit(m_echap);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Fn_Bouton(m_entree)) Choisit(m_entree);
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void Dialogue::paintEvent(QPaintEvent *)
{
    // Frame, then the panel; a darker line inside the frame's lower and right
    // sides gives the panel a little relief.
    QPainter p(this);
    // The frame's thickness follows the scale but never drops below 3 pixels: at scale 2 it is 10.
    const int e = std::max(3, int(std::lround(kEpaisseurCadre * Fn_Echelle())));
    p.fillRect(rect(), Fn_CouleurCadre());
    const QRect panneau = rect().adjusted(e, e, -e, -e);
    p.fillRect(panneau, Fn_CouleurPanneau());
    const int ombre = std::max(1, e / 2);
    const QColor gris(176, 176, 176);
    // Bottom strip inside the panel, half the frame's thickness (at least 1 pixel) and starting
    // that far from the left.
    p.fillRect(QRect(panneau.left() + ombre, panneau.bottom() - ombre + 1, panneau.width() - ombre, ombre), gris);
    p.fillRect(QRect(panneau.right() - ombre + 1, panneau.top() + ombre, ombre, panneau.height() - ombre), gris);
}

void Dialogue::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    const QWidget *p = parentWidget() ? parentWidget()->window() : nullptr;
    // Centred on the parent's window, else on the screen's free area, else on a 1024 by 768 area.
    const QRect zone = p ? p->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768));
    move(zone.center() - QPoint(width() / 2, height() / 2));
    // the message is heard as the window opens
    setAccessibleDescription(etiq_texte->text());
    AnnonceChangement(etiq_texte);
}

QString Fn_Dialogue(const QString &script, QWidget *parent)
{
    Dialogue d(script, parent);
    // Accessible names are given before exec, which shows the window.
    NommeAccessibles(&d);
    d.exec();
    // d still exists after exec, so its answer is read here; closing by the title bar leaves it
    // empty.
    return d.Reponse();
}

QString Fn_ScriptDialogue(const QList<QPair<QString, QString>> &cles)
{
    QString s;
    for (const auto &c : cles)
        s += c.first + c.second + QStringLiteral("\r\n");
    return s;
}

#include "moc_Dialogue.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
