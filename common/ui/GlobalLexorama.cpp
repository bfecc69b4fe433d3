/*
 * Sets up the installation environment that the programs share and dresses their windows.
 * DemarreProgramme must run first: the modules' folder it installs with PoseChemins is what
 * InitialiseEnvironnement and CreeDossiersInstallation start from. Those two read or write the
 * current establishment's identifier, store it in the IdEtablissement global and install a layout
 * that depends on it; InitialiseEnvironnement then adds the rights and parameters files when they
 * are missing, and CreeDossiersInstallation creates the folder tree. The colours come from the
 * parameters file, which Fn_CouleurBouton reads again on each call, and HabilleFenetre spreads
 * them over a window's children according to the prefixes of their object names.
 */
#include "common/ui/GlobalLexorama.h"
#include "common/core/Cp1252.h"

#include <QFile>
#include "common/ui/ImageEcran.h"
#include "common/ui/Plateforme.h"
#include "common/core/Crypte.h"
#include "common/ui/Ergonomie.h"
#include "common/core/FicGestion.h"
#include "common/ui/MessageBox.h"
#include "common/ui/ProceduresBase.h"
#include "common/core/Script.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWidget>

QString RetourLigne = QStringLiteral("\r\n");
QString RetourLigneRTF = QStringLiteral("\\par \r\n");
QString NomLogiciel = QStringLiteral("Lexorama");
// Empty until Fn_IdEtablissementCourant has run; the folders that CreeDossiersInstallation creates
// and the layout that InitialiseEnvironnement installs both contain it.
QString IdEtablissement;
bool SonActif = false;

namespace
{
QString sep() { return QString(Fn_Separateur()); }

// The integer after `cle` in a script text; `defaut` when the key is absent or its value is not an
// integer, e.g. "[ROUGE]abc" gives 240 for a default of 240.
int composante(const QString &texte, const QString &cle, int defaut)
{
    bool ok = false;
    const int v = Fn_LitValeur(cle, texte).toInt(&ok);
    return ok ? v : defaut;
}
}

bool Fn_IdentifiantValide(const QString &identifiant)
{
    // Anchored, so the whole text must match, and only upper-case digits count:
    // "0A1B-22C3-4D5E-6F70" passes, the same text in lower case or with a fifth group does not. It
    // is compiled once, on the first call.
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}")));
    return re.match(identifiant).hasMatch();
}

QString Fn_PaquetDesCles(const QString &dossierVolumes, const QString &cles)
{
    QStringList parties;
    // The five values in this fixed order; an absent key still adds an empty part, so every line
    // gives five parts.
    for (const char *cle : {"[LIVRE]", "[TOME]", "[CHAPITRE]", "[SECTION]", "[FICHIER]"})
        parties << Fn_LitValeur(QString::fromLatin1(cle), cles);
    return Fn_CheminDans(dossierVolumes, parties.join(Fn_Separateur()));
}

QString Fn_IdEtablissementCourant(const QString &dossierModules)
{
    QString id = QString::fromLatin1(kIdEtablissementDefaut);
    const QString fichier = dossierModules + QString::fromLatin1(kFichierEtabCourant);
    // The default identifier is kept when the file is absent or its [ETAB_ID] value is empty.
    if (Fn_FichierExiste(fichier)) {
        const QString lu = Fn_LitValeur(QStringLiteral("[ETAB_ID]"), Fn_ChargeScript(fichier));
        if (!lu.isEmpty()) id = lu;
    }
    // Written only when it would change: an installation made read-only by
    // the school still starts (the identifier read is used all the same).
    const QByteArray texte = Cp1252::encode(QStringLiteral("[ETAB_ID]") + id + RetourLigne);
    QFile actuel(fichier);
    // One byte more than the expected text is read, so a file that begins with that text but goes
    // on differs and is rewritten. A file that cannot be opened, for instance a missing one, is
    // written as well.
    if (!actuel.open(QIODevice::ReadOnly) || actuel.read(texte.size() + 1) != texte) {
        actuel.close();
        SauveScript(fichier, QString::fromLatin1("[ETAB_ID]") + id + RetourLigne);
    }
    IdEtablissement = id;
    return id;
}

void InitialiseEnvironnement()
{
    RetourLigne = QStringLiteral("\r\n");
    RetourLigneRTF = QStringLiteral("\\par \r\n");
    NomLogiciel = QStringLiteral("Lexorama");
    // Takes the modules' folder from the layout installed earlier (by DemarreProgramme), then
    // replaces the whole layout with one built from that folder, the identifier and the documents
    // folder.
    const QString modules = Fn_DossierModulesNatif(Chemins().dossierModules);
    IdEtablissement = Fn_IdEtablissementCourant(modules);
    PoseChemins(Fn_CheminsInstallation(modules, IdEtablissement, Fn_DossierSpecial(5)));
    const CheminsInstallation &ch = Chemins();

    // Runs only after the new layout is in place, so the settings are read from its paths.
    Fn_ChargeReglages();

    const QString droits = ch.dossierDroits + QStringLiteral("FichierDroits.txt");
    // The model is copied, encrypted with CleCryptage, only when the rights file is missing and
    // its folder already exists; the folder itself is not created here.
    if (!Fn_FichierExiste(droits) && Fn_EstDossier(ch.dossierDroits)) {
        const QString modele = Fn_ChargeScript(Fn_CheminReel(ch.dossierLibelles + QStringLiteral("FichierDroits.mod")));
        SauveScript(droits, Fn_Crypte(modele, CleCryptage));
    }

    // An existing parameters file is never rewritten. A new one gets empty sources and the colours
    // 240, 240, 216, the same values Fn_CouleurBouton falls back on.
    if (Fn_FichierExiste(ch.fichierParametres)) return;
    CreeArborescence(Fn_DossierParent(ch.fichierParametres));
    SauveScript(ch.fichierParametres,
                QStringLiteral("[SOURCE_IMAGE]\r\n[SOURCE_SON]\r\n[SOURCE_VIDEO]\r\n[SOURCE_TEXTE]\r\n"
                               "[SOURCE_RTF]\r\n[ROUGE]240\r\n[VERT]240\r\n[BLEU]216\r\n"));
}

void CreeDossiersInstallation()
{
    NomLogiciel = QStringLiteral("Lexorama");
    RetourLigne = QStringLiteral("\r\n");
    CheminsInstallation chemins = Chemins();
    chemins.dossierModules = Fn_DossierModulesNatif(chemins.dossierModules);
    PoseChemins(chemins);
    IdEtablissement = Fn_IdEtablissementCourant(chemins.dossierModules);
    // The folders are placed from three levels of parents: p is the parent of the modules' folder,
    // a the parent of p, b the parent of a.
    const QString p = Fn_DossierParent(chemins.dossierModules);
    const QString a = Fn_DossierParent(p);
    const QString b = Fn_DossierParent(a);
    const QString s = sep();
    auto cree = [](const QString &d) { CreeArborescence(d); };
    // Runs pending events between batches of folders so the program's windows go on repainting
    // during the creation.
    auto patiente = [] { QCoreApplication::processEvents(); };

    const QString membres = b + QStringLiteral("_Membres-") + IdEtablissement;
    cree(membres);
    cree(membres + s + QStringLiteral("Photos"));
    const QString etab = a + QStringLiteral("Etabliss-") + IdEtablissement;
    for (const char *sous : {"Bibli", "Bibli/ExplicationsRTF", "Bibli/DocumentsRTF", "Bibli/AidesRTF", "Bilans",
                             "Exp_Loc", "Exp_Web", "PPapier", "Droits"})
        cree(etab + s + Fn_CheminNatif(QString::fromLatin1(sous)));
    patiente();
    cree(p + QStringLiteral("maj"));
    cree(a + QStringLiteral("Volumes"));
    cree(p + QStringLiteral("Stat_Nat"));
    patiente();
    const QString docs = Fn_DossierSpecial(5);
    cree(docs + s + QStringLiteral("Lx_Echg"));
    cree(docs + s + QStringLiteral("Lx_Echg") + s + QStringLiteral("Membres"));
    const QString tmp = Fn_DossierTemporaire();
    // The two buffer folders are skipped when no temporary folder is known.
    if (!tmp.isEmpty()) {
        cree(tmp + QStringLiteral("Lexorama_Tampon"));
        cree(tmp + QStringLiteral("Lexorama_TamponEditeur"));
    }
    patiente();
}

QColor Fn_CouleurBouton()
{
    // Reads the file again on every call, so a colour changed in the settings applies to the next
    // window dressed.
    const QString t = Fn_ChargeScript(Chemins().fichierParametres);
    // Each component is clamped to 0..255: "[ROUGE]300" gives 255, and a missing or non-numeric
    // value gives its default.
    auto c = [&](const char *cle, int d) { return std::clamp(composante(t, QString::fromLatin1(cle), d), 0, 255); };
    return QColor(c("[ROUGE]", 240), c("[VERT]", 240), c("[BLEU]", 216));
}

namespace
{
QColor eclaircie(const QColor &b)
{
    // Adds 8 to each component, capped at 255: (240, 240, 216) becomes (248, 248, 224).
    return QColor(std::min(b.red() + 8, 255), std::min(b.green() + 8, 255), std::min(b.blue() + 8, 255));
}
}

QColor Fn_CouleurFond() { return eclaircie(Fn_CouleurBouton()); }

namespace
{
void colore(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Button, c);
    w->setPalette(pal);
    // Without autoFillBackground the Window colour set in the palette would not be painted behind
    // the widget.
    w->setAutoFillBackground(true);
}
}

// The window takes the lightened colour. A child named Btn_... takes the button colour, and a
// button whose Tag property starts with Btn_ or BtnT_ also gets the picture "<tag>.gif" from the
// buttons folder when it loads. Children named Support_... or Coche_... take the background
// colour, those named Option_... take one of the two according to StyleBouton, and any other child
// is left alone.
void HabilleFenetre(QWidget *fenetre)
{
    if (!fenetre) return;
    EnregistreFenetre(fenetre);
    const QColor bouton = Fn_CouleurBouton();
    const QColor fond = eclaircie(bouton);
    QPalette pal = fenetre->palette();
    pal.setColor(QPalette::Window, fond);
    fenetre->setPalette(pal);
    fenetre->setAutoFillBackground(true);

    const QList<QWidget *> enfants = fenetre->findChildren<QWidget *>();
    for (QWidget *w : enfants) {
        const QString nom = w->objectName();
        if (nom.startsWith(QStringLiteral("Btn_"))) {
            colore(w, bouton);
            auto *b = qobject_cast<QAbstractButton *>(w);
            const QString tag = w->property("Tag").toString();
            if (b && (tag.startsWith(QStringLiteral("Btn_")) || tag.startsWith(QStringLiteral("BtnT_")))) {
                const QString image = Fn_CheminReel(Chemins().dossierBoutons + tag + QStringLiteral(".gif"));
                QPixmap pm;
                if (Fn_FichierExiste(image) && pm.load(image)) {
                    // Drawn at the scale, within the button (a captioned button
                    // within a 32-pixel icon of the design): a large picture
                    // is drawn smaller, never blurred larger than it was drawn.
                    QSize boite = (b->size() - QSize(6, 6)).expandedTo(QSize(1, 1));
                    if (!b->text().isEmpty()) boite = boite.boundedTo(QSize(32, 32) * Fn_Echelle());
                    QSize taille = pm.size() * Fn_Echelle();
                    if (taille.width() > boite.width() || taille.height() > boite.height())
                        taille = taille.scaled(boite, Qt::KeepAspectRatio);
                    PoseImageBouton(b, pm, QPixmap(), taille);
                    // Marks each button whose picture was loaded here.
                    b->setProperty("ImageChargee", true);
                }
            }
        } else if (nom.startsWith(QStringLiteral("Support_")) || nom.startsWith(QStringLiteral("Coche_"))) {
            colore(w, fond);
        } else if (nom.startsWith(QStringLiteral("Option_"))) {
            // An option drawn as a push button takes the button colour.
            colore(w, w->property("StyleBouton").toBool() ? bouton : fond);
        }
    }
}

void PoseImageBouton(QAbstractButton *bouton, const QPixmap &imageSource, const QPixmap &desactiveSource,
                     const QSize &taille)
{
    // Drawn at the size it is shown at: an icon never enlarges its picture,
    // which stayed a small tile in a large button on a large screen.
    auto aLaTaille = [&taille, bouton](const QPixmap &pm) {
        // An empty size leaves each picture as it is.
        return pm.isNull() || taille.isEmpty() ? pm : Fn_ImageALaTaille(pm, taille, bouton);
    };
    const QPixmap image = aLaTaille(imageSource), desactive = aLaTaille(desactiveSource);
    QIcon icone;
    if (!image.isNull()) {
        icone.addPixmap(image); // greyed by the style when disabled
    } else if (!desactive.isNull()) {
        // With only a disabled picture, the normal state shows a transparent picture of the same
        // size, so the button shows nothing while enabled. When both pictures are null the icon is
        // empty and any previous icon is removed.
        QPixmap vide(desactive.size());
        vide.fill(Qt::transparent);
        icone.addPixmap(vide, QIcon::Normal);
        icone.addPixmap(desactive, QIcon::Disabled);
    }
    bouton->setIcon(icone);
    bouton->setIconSize(taille);
}

QPixmap Fn_ImageALaTaille(const QPixmap &image, const QSize &taille, const QWidget *w)
{
    // Without a widget the application's device pixel ratio is used.
    return Fn_ImageALaTaille(image, taille, w ? w->devicePixelRatioF() : qGuiApp->devicePixelRatio());
}

QPixmap Fn_ImageALaTaille(const QPixmap &image, const QSize &taille, qreal dpr)
{
    // Worked example: 34×34 at a ratio of 1.25 gives 42.5, which rounds to 43×43 device pixels.
    const QSize pixels = (QSizeF(taille) * dpr).toSize();
    // A null picture or an empty size is returned unchanged, with its device pixel ratio left as
    // it was.
    if (image.isNull() || pixels.isEmpty()) return image;
    // Scaled only when the size differs; the ratio set next makes the result show at `taille` in
    // logical pixels.
    QPixmap r = image.size() == pixels ? image : image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    r.setDevicePixelRatio(dpr);
    return r;
}

QColor Fn_CouleurAssombrie(const QColor &couleur, int delta)
{
    // Subtracts `delta` and clamps to 0..255, so a negative delta lightens: (240, 240, 216) with
    // delta 50 gives (190, 190, 166).
    auto d = [delta](int v) { return std::clamp(v - delta, 0, 255); };
    return QColor(d(couleur.red()), d(couleur.green()), d(couleur.blue()));
}

void DemarreProgramme(QApplication &app, const QString &nomProgramme, bool estPrincipal)
{
    // Translations come first, before any Qt dialog can open.
    ChargeTraductionsQt();
    app.setApplicationName(nomProgramme);
    app.setOrganizationName(QStringLiteral("Lexorama"));
    app.setApplicationVersion(QStringLiteral(LX_VERSION));
    // The substitutions are installed before the application's font is set, so "MS Sans Serif"
    // resolves to a font that is installed.
    InstallePolices();
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    app.setFont(f);
    QString dossier = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + Fn_Separateur();
    // The main program finds the modules in the "Modules" folder next to it; the others use their
    // own folder.
    if (estPrincipal) dossier += QStringLiteral("Modules") + Fn_Separateur();
    PoseChemins(Fn_CheminsModules(dossier));
    // Core notices are routed to Message, so they follow any receiver installed later with
    // DefinitRecepteurMessages.
    DefinitAfficheurAvis(
        [](IconeMessage icone, const QString &titre, const QString &texte) { Message(icone, titre, texte); });
}
