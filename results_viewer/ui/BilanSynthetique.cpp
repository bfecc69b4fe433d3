/*
 * Builds the summary window on a 10335 × 7575 twip frame and fills it from parameters read out of
 * the home's script text. remplis_liste asks Fn_TableauSynthese for the table, filtered by the
 * evaluation-only box, and lists its lines. Picking a line runs detail, which loads that result's
 * detail text and keeps its print and export references. m_tableau feeds the list, detail,
 * printing and the export, so each of them reflects the last fill. Print and export are enabled by
 * the profile's print right and shown only when the table has lines.
 */
#include "results_viewer/ui/BilanSynthetique.h"

#include "common/rtf/BoiteRTF.h"
#include "common/ui/Ergonomie.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/core/Hasard.h"
#include "common/ui/MessageBox.h"
#include "common/ui/Plateforme.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

// The 800-twip offset goes to FenetrePleine, which adds it before halving the vertical space, so
// the centred frame sits 400 twips lower.
BilanSynthetique::BilanSynthetique(const QString &parametres, QWidget *parent)
    : FenetrePleine(QStringLiteral("bilan_synthetique"), QStringLiteral("Bilan"), QStringLiteral("Support_Feuille"),
                    10335, 7575, 800, parent)
{
    QWidget *s = Support();

    etiq_nom = Fn_Etiquette(s, QStringLiteral("etiq_nom"), QString(), 120, 120, 6000, 330);
    etiq_nom->setFont(Fn_Police(QStringLiteral("Arial"), 12, true));
    etiq_moyenne = Fn_Etiquette(s, QStringLiteral("etiq_moyenne"), QString(), 6200, 120, 4015, 330);
    etiq_moyenne->setFont(Fn_Police(QStringLiteral("Arial"), 12, true));
    etiq_moyenne->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The same fixed-pitch font for the heading and the list keeps the table's columns under their
    // headings.
    const QFont fixe = Fn_Police(QStringLiteral("Courier New"), 11.25);
    etiq_libelles = Fn_Etiquette(s, QStringLiteral("etiq_libellés"), kEnteteSynthese, 120, 600, 10095, 315);
    etiq_libelles->setFont(fixe);
    etiq_libelles->setFrameShape(QFrame::Box);
    // No wrapping, so the heading stays on one line like the list rows below it.
    etiq_libelles->setWordWrap(false);
    etiq_libelles->setIndent(2);
    Liste_scores = new QListWidget(s);
    Nomme(Liste_scores, QStringLiteral("Liste_scores"), QStringLiteral("Résultats"));
    Liste_scores->setFont(fixe);
    PlaceTw(Liste_scores, 120, 915, 10095, 4395);
    Coche_evaluation = new QCheckBox(QStringLiteral("Voir uniquement les évaluations"), s);
    Coche_evaluation->setObjectName(QStringLiteral("Coche_évaluation"));
    PlaceTw(Coche_evaluation, 120, 5370, 4500, 300);
    Etiq_NbItems = Fn_Etiquette(s, QStringLiteral("Etiq_NbItems"), QString(), 8000, 5370, 2215, 300);
    Etiq_NbItems->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Affiche_Texte = new BoiteRTF(s);
    Nomme(Affiche_Texte, QStringLiteral("Affiche_Texte"), QStringLiteral("Détail"));
    Affiche_Texte->Verrouille(true);
    PlaceTw(Affiche_Texte, 120, 5730, 10095, 1305);
    Etiq_Illisibles = Fn_Etiquette(s, QStringLiteral("Etiq_Illisibles"), QString(), 120, 7110, 4600, 400);
    Btn_Tableur = Fn_BoutonImage(s, QStringLiteral("Btn_Tableur"), QStringLiteral("BtnT_VersTableur"),
                                 QStringLiteral("Exporte le bilan vers le tableur"), 4860, 7080, 1980, 420);
    Btn_Imprimer = Fn_BoutonImage(s, QStringLiteral("Btn_Imprimer"), QStringLiteral("BtnT_Imprimer"),
                                  QStringLiteral("Imprime le bilan"), 6900, 7080, 1680, 420);
    Btn_Fermer = Fn_BoutonImage(s, QStringLiteral("Btn_Fermer"), QStringLiteral("BtnT_Fermer"),
                                QStringLiteral(" Fermer "), 8640, 7080, 1680, 420);

    HabilleFenetre(this);
    // Blanchit comes after HabilleFenetre, because the dressing colours frames and would otherwise
    // leave them coloured.
    Blanchit();
    {
        // The locked detail box takes the window colour as its base, so its text reads as part of
        // the page rather than as a field.
        QPalette pal = Affiche_Texte->palette();
        pal.setColor(QPalette::Base, palette().color(QPalette::Window));
        Affiche_Texte->setPalette(pal);
    }
    // Parameters are read only after the widgets exist, because the name label and the buttons'
    // enabled state are set from them.
    m_p = Fn_LitParametresVue(parametres);
    etiq_nom->setText(m_p.nom);
    // One right, IMPRIMER, governs both printing and the spreadsheet export.
    m_droitImprimer = Fn_Droit(m_p.profil, QStringLiteral("IMPRIMER"));
    Btn_Imprimer->setEnabled(m_droitImprimer);
    Btn_Tableur->setEnabled(m_droitImprimer);

    // Close rejects the dialog, so the exec started by Ouvre returns QDialog::Rejected.
    connect(Btn_Fermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(Coche_evaluation, &QCheckBox::clicked, this, &BilanSynthetique::remplis_liste);
    // Row changes drive detail; remplis_liste blocks this signal while it rebuilds the list.
    connect(Liste_scores, &QListWidget::currentRowChanged, this, &BilanSynthetique::detail);
    // on a printer or in a PDF file
    OffreImpression(
        Btn_Imprimer, [this] { return QStringLiteral("Bilan ") + etiq_nom->text(); },
        [this](QPrinter *p, bool) { ImprimeSur(p); });
    connect(Btn_Tableur, &QPushButton::clicked, this, [this] {
        // The export goes to the parent folder of the parameters file; an empty path means Exporte
        // has already shown the error, so nothing is opened.
        const QString fichier = Exporte(Fn_DossierParent(Chemins().fichierParametres));
        if (!fichier.isEmpty()) OuvreDocument(fichier);
    });

    remplis_liste();
}

void BilanSynthetique::remplis_liste()
{
    // Blocking the list's signals stops currentRowChanged from running detail on a half-cleared or
    // half-filled list.
    QSignalBlocker bloque(Liste_scores);
    Liste_scores->clear();
    Affiche_Texte->clear();
    etiq_moyenne->clear();
    // Hiding and showing is separate from the enabled state set by the right: an empty table hides
    // both buttons even for a profile that may print.
    Btn_Imprimer->hide();
    Btn_Tableur->hide();
    m_tableau = Fn_TableauSynthese(m_p, Coche_evaluation->isChecked(), Fn_SigneDecimal());
    Liste_scores->addItems(m_tableau.lignes);
    etiq_moyenne->setText(m_tableau.moyenne);
    if (!m_tableau.lignes.isEmpty()) {
        Btn_Imprimer->show();
        Btn_Tableur->show();
    }
    Etiq_NbItems->setText(QString::number(m_tableau.lignes.size()));
    Etiq_Illisibles->setText(Fn_TexteIllisibles(m_tableau.illisibles));
    // Unblocking before the last step lets setCurrentRow emit currentRowChanged and load the first
    // line's detail; the limit message's zero-delay timer waits for the event loop, so it appears
    // once the list is drawn.
    bloque.unblock();
    // said over the filled list, each time it is filled
    if (m_tableau.limite)
        QTimer::singleShot(0, this, [this] { MessageRevue(QStringLiteral("Bilan."), kMessageLimiteSynthese, this); });
    // On an empty table no row is chosen, and the detail box stays cleared.
    if (!m_tableau.lignes.isEmpty()) Liste_scores->setCurrentRow(0);
}

void BilanSynthetique::detail()
{
    // Clearing first means an out-of-range row, such as -1 after the list is cleared, leaves empty
    // detail and empty references.
    Affiche_Texte->clear();
    m_refImpression.clear();
    m_refExport.clear();
    const int i = Liste_scores->currentRow();
    // The list row indexes resultats directly, as it does the list's lines; the bounds check
    // covers -1 and a resultats shorter than the list.
    if (i < 0 || i >= m_tableau.resultats.size()) return;
    const Enregistrement e(m_tableau.resultats[i].brut);
    // The second argument is true for every profile except "ELV".
    Affiche_Texte->ChargeTexte(Fn_DetailRTF(e, m_p.profil != QLatin1String("ELV")));
    m_refImpression = Fn_ReferenceImpression(e);
    m_refExport = Fn_ReferenceExport(e);
}

void BilanSynthetique::ImprimeSur(QPrinter *imprimante)
{
    QPainter p;
    // If begin fails, the function returns without drawing anything.
    if (!p.begin(imprimante)) return; // any printing error ends the print silently
    // The printable area in printer pixels; only its height is used, to decide page breaks.
    const QRect page = imprimante->pageLayout().paintRectPixels(imprimante->resolution());
    int y = 0;
    for (const LigneImprimee &l : Fn_PageSynthese(m_p, m_tableau)) {
        // Name lines use Arial 14 bold, table lines Courier New 8, and all other lines Arial 10
        // bold.
        QFont f = l.genre == LigneImprimee::Nom       ? Fn_Police(QStringLiteral("Arial"), 14, true)
                  : l.genre == LigneImprimee::Tableau ? Fn_Police(QStringLiteral("Courier New"), 8)
                                                      : Fn_Police(QStringLiteral("Arial"), 10, true);
        f.setPointSizeF(f.pointSizeF() / Fn_Echelle()); // paper sizes, whatever the screen's scale
        p.setFont(f);
        // Metrics taken on the printer device give heights in printer pixels, the same units as
        // page.
        const int h = QFontMetrics(f, imprimante).lineSpacing();
        // A new page starts when the next line would overflow, for example y 5950 + h 80 against a
        // 6000 page; the y > 0 test keeps a line taller than a page on the current page instead of
        // emitting blank pages.
        if (y + h > page.height() && y > 0) {
            imprimante->newPage();
            y = 0;
        }
        // The baseline goes at y plus the ascent, so the top of the line sits at y.
        p.drawText(0, y + QFontMetrics(f, imprimante).ascent(), l.texte);
        y += h;
    }
    p.end();
}

QString BilanSynthetique::Exporte(const QString &dossier)
{
    // A random 16-bit number is drawn and passed to Fn_NomExport with today's date and the shown
    // name; the result is appended to the folder path.
    std::uniform_int_distribution<int> tirage(0, 65535);
    QString chemin = dossier + Fn_NomExport(QDate::currentDate(), quint16(tirage(Aleatoire())), etiq_nom->text());
    // mkpath creates missing parent folders as well; its result is not checked, so a folder that
    // cannot be made shows up as the write failing.
    QDir().mkpath(dossier);
    // On a failed write the error names the path, and the empty return tells the caller not to
    // open anything.
    if (!Fn_EcritExport(chemin, m_tableau)) {
        MessageErreur(NomLogiciel, QStringLiteral("Le fichier d'export n'a pas pu être écrit :\r\n") + chemin);
        return QString();
    }
    return chemin;
}

#include "moc_BilanSynthetique.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
