/*
 * Dialog in which the button colour is picked with three scroll bars or with one of 32 swatches.
 * Every bar change repaints the dialog as a preview and updates that bar's value label.
 * "Enregistrer" writes the three components back into the settings text loaded at opening and
 * keeps the rest of that text.
 */
#include "main_program/src/GestionApparence.h"

#include "main_program/src/Apparence.h"
#include "common/ui/Controles.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/MessageBox.h"
#include "common/ui/Plateforme.h"
#include "common/core/Script.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace
{
QString troisChiffres(int v) { return QString::number(v).rightJustified(3, QLatin1Char('0')); }
void colore(QWidget *w, QPalette::ColorRole role, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(role, c);
    // For a window colour the button role is set too, so a widget's background and its button face
    // follow the same colour.
    if (role == QPalette::Window) pal.setColor(QPalette::Button, c);
    w->setPalette(pal);
}
}

GestionApparence::GestionApparence(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GestionApparence"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(Tw(6150), Tw(3600));

    etiq[0] = CreeEtiquette(this, QStringLiteral("etiq_0"), QStringLiteral("Rouge Vert   Bleu"));
    PlaceTw(etiq[0], 120, 120, 1560, 255);
    etiq[1] = CreeEtiquette(this, QStringLiteral("etiq_1"), QStringLiteral("Couleur des boutons"));
    PlaceTw(etiq[1], 1800, 120, 2835, 255);

    struct Def {
        QScrollBar **barre;
        QLabel **etiq;
        const char *nom, *nomEtiq, *accessible;
    };
    // One table row per component drives the bar, its value label and their names, so the same
    // loop builds all three controls.
    const Def defs[3] = {{&Defile_Rouge, &Etiq_R, "Défile_Rouge", "Etiq_R", "Rouge"},
                         {&Defile_Vert, &Etiq_V, "Défile_Vert", "Etiq_V", "Vert"},
                         {&Defile_Bleu, &Etiq_B, "Défile_Bleu", "Etiq_B", "Bleu"}};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QScrollBar(Qt::Vertical, this);
        Nomme(b, QString::fromUtf8(defs[i].nom), QString::fromUtf8(defs[i].accessible));
        // QScrollBar clamps any value set outside 192–252, which brings out-of-range settings into
        // the range.
        b->setRange(kComposanteMin, kComposanteMax);
        b->setPageStep(10);
        b->setSingleStep(1);
        b->setValue(kComposanteDefaut);
        PlaceTw(b, 180 + i * 510, 420, 255, 1700);
        auto *e = CreeEtiquette(this, QString::fromUtf8(defs[i].nomEtiq), troisChiffres(kComposanteDefaut),
                                QStringLiteral("Valeur ") + QString::fromUtf8(defs[i].accessible).toLower());
        e->setAlignment(Qt::AlignCenter);
        PlaceTw(e, 60 + i * 510, 2160, 495, 255);
        *defs[i].barre = b;
        *defs[i].etiq = e;
        // Every change, whether it comes from the user, a swatch or the opening values, recolours
        // the dialog and shows the value on three digits.
        connect(b, &QScrollBar::valueChanged, this, [this, e](int v) {
            AffecteCouleurs();
            e->setText(troisChiffres(v));
        });
    }

    const QList<QColor> palette = Fn_PaletteApparence();
    for (int i = 0; i < 32; ++i) {
        auto *p = new QLabel(this);
        const QColor c = palette[i];
        Nomme(p, QStringLiteral("Palet_%1").arg(i),
              QStringLiteral("Couleur %1 %2 %3").arg(c.red()).arg(c.green()).arg(c.blue()));
        p->setAutoFillBackground(true);
        p->setFrameShape(QFrame::Box);
        colore(p, QPalette::Window, c);
        p->setCursor(Qt::PointingHandCursor);
        // Clicks on the swatches reach eventFilter, which applies the swatch's colour.
        p->installEventFilter(this);
        const int ligne = i / 8, colonne = i % 8;
        // The swatches form four rows of eight: swatch 9 is in row 1, column 1, placed at x 2160,
        // y 780.
        PlaceTw(p, 1800 + colonne * 360, 420 + ligne * 360, 315, 315);
        Palet[i] = p;
    }

    Btn_Aide = CreeBouton(this, QStringLiteral("Btn_Aide"), QStringLiteral("Aide"), QStringLiteral("Btn_Aide"));
    Btn_Ok = CreeBouton(this, QStringLiteral("Btn_Ok"), QStringLiteral("&Enregistrer"), QStringLiteral("Btn_Valider"));
    Btn_Annuler =
        CreeBouton(this, QStringLiteral("Btn_Annuler"), QStringLiteral("&Retour"), QStringLiteral("Btn_FlecheRetour"));
    Btn_Ok->setDefault(true);
    PlaceTw(Btn_Aide, 1800, 2520, 1170, 720);
    PlaceTw(Btn_Annuler, 3060, 2520, 1275, 720);
    PlaceTw(Btn_Ok, 4425, 2520, 1605, 720);
    setTabOrder(Btn_Aide, Btn_Annuler); // Tab from left to right
    setTabOrder(Btn_Annuler, Btn_Ok);
    connect(Btn_Aide, &QPushButton::clicked, this, [this] { OuvreDocument(pageAide()); });
    connect(Btn_Ok, &QPushButton::clicked, this, &GestionApparence::Enregistre);
    connect(Btn_Annuler, &QPushButton::clicked, this, &QDialog::reject);

    // Opening
    setWindowTitle(QStringLiteral("Gestion de l'apparence - ") + NomLogiciel);
    HabilleFenetre(this);
    Btn_Aide->setEnabled(Fn_FichierExiste(pageAide()));
    // The whole settings text is kept so that saving changes only the three colour keys.
    m_parametres = Fn_ChargeScript(Chemins().fichierParametres);
    // Missing or unreadable components take the suite's default colour;
    // values outside the range are brought into it by the scroll bars.
    const int r = Fn_ComposanteLue(m_parametres, QStringLiteral("[ROUGE]"));
    const int v = Fn_ComposanteLue(m_parametres, QStringLiteral("[VERT]"));
    const int b = Fn_ComposanteLue(m_parametres, QStringLiteral("[BLEU]"));
    // 240, 240 and 216 are the defaults for missing keys; kComposanteDefaut only gives the bars
    // and labels their starting value.
    Defile_Rouge->setValue(r < 0 ? 240 : r);
    Defile_Vert->setValue(v < 0 ? 240 : v);
    Defile_Bleu->setValue(b < 0 ? 216 : b);
    // This call is needed when all three values read equal the bars' starting 247: setValue then
    // emits no valueChanged, and nothing would be repainted.
    AffecteCouleurs();
    NommeAccessibles(this);
    if (parent) move(parent->geometry().center() - rect().center());
}

QString GestionApparence::pageAide() const { return Chemins().dossierAides + QStringLiteral("Gestion_Apparence.htm"); }

void GestionApparence::AffecteCouleurs()
{
    const int r = Defile_Rouge->value(), g = Defile_Vert->value(), b = Defile_Bleu->value();
    // The background is the chosen colour lightened by 8 per component and capped at 255: 252
    // gives 255, and 240 gives 248.
    colore(this, QPalette::Window, QColor(std::min(r + 8, 255), std::min(g + 8, 255), std::min(b + 8, 255)));
    setAutoFillBackground(true);
    for (QWidget *w : findChildren<QWidget *>())
        if (w->objectName().startsWith(QStringLiteral("Btn_"))) {
            colore(w, QPalette::Window, QColor(r, g, b));
            w->setAutoFillBackground(true);
        }
    // The column captions are drawn 64 darker per component; with the bars' minimum of 192 they
    // stay at 128 or above.
    colore(etiq[0], QPalette::WindowText, QColor(r - 64, g - 64, b - 64));
}

void GestionApparence::ChoisitPastille(int indice)
{
    // The swatch's own background holds its colour, so no lookup in the palette list is needed.
    const QColor c = Palet[indice]->palette().color(QPalette::Window);
    Defile_Rouge->setValue(c.red());
    Defile_Vert->setValue(c.green());
    Defile_Bleu->setValue(c.blue());
}

bool GestionApparence::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < 32; ++i)
            if (o == Palet[i]) {
                ChoisitPastille(i);
                // The release on a swatch is consumed here; all other events go on to the default
                // handling.
                return true;
            }
    return QDialog::eventFilter(o, e);
}

void GestionApparence::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        // F1 opens the help only when the page exists, and the key is consumed either way.
        if (Fn_FichierExiste(pageAide())) OuvreDocument(pageAide());
        return;
    }
    QDialog::keyPressEvent(e);
}

void GestionApparence::Enregistre()
{
    const QString texte =
        Fn_TexteCouleurs(m_parametres, Defile_Rouge->value(), Defile_Vert->value(), Defile_Bleu->value());
    if (!SauveScript(Chemins().fichierParametres, texte)) {
        MessageErreur(windowTitle(), QStringLiteral("Les couleurs n'ont pas pu être enregistrées dans :") +
                                         RetourLigne + Chemins().fichierParametres);
        // On failure the dialog stays open with the chosen colours, so the user can try again or
        // leave with Retour.
        return;
    }
    accept();
}

#include "moc_GestionApparence.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
