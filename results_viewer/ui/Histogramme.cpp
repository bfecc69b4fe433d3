/*
 * Draws a member's results over the period as bars on a 0-to-10 scale; in the comparative view, a
 * reference bar from the establishment or the national statistics stands behind each user bar. The
 * constructor builds a fixed number of bars once. remplis_liste hides them all, asks Fn_Histo for
 * the data and raises one bar per result, keeping its raw record in the Tag property. Clicking a
 * bar runs Clique, which paints it red and loads its detail. Printing hides the lower frame of
 * controls and grabs the chart frame as one picture.
 */
#include "results_viewer/ui/Histogramme.h"

#include "common/rtf/BoiteRTF.h"
#include "common/ui/Ergonomie.h"
#include "common/core/FichiersResultats.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/Plateforme.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

Histogramme::Histogramme(const QString &parametres, QWidget *parent)
    : FenetrePleine(QStringLiteral("Histogramme"), QStringLiteral("Histogramme du bilan"),
                    QStringLiteral("Support_Feuille"), 10755, 7635, 400, parent)
{
    QWidget *s = Support();
    // The parameters are read before anything else, because the bar count, the bar positions and
    // the visible controls depend on comparatif.
    m_p = Fn_LitParametresVue(parametres);
    m_nombre = m_p.comparatif ? kBarresComparees : kBarresSimples;

    // Three plain lines mark the top, the middle at 2520 and the base; the eight dotted ones lie
    // between them.
    QList<Grille::Trait> traits = {{kHistoHaut, false}, {2520, false}, {kHistoBase, false}};
    for (double y : {885, 1290, 1710, 2115, 2925, 3330, 3750, 4155})
        traits.append({y, true});
    new Grille(s, 200, 10500, traits);
    const QList<QPair<QString, double>> echelle = {
        {QStringLiteral("10"), kHistoHaut}, {QStringLiteral("5"), 2520}, {QStringLiteral("0"), kHistoBase}};
    for (const auto &[texte, y] : echelle) {
        // Each scale label is 220 twips high and starts 110 above its line, so it is centred on
        // that line.
        QLabel *l = Fn_Etiquette(s, QStringLiteral("Etiq_Echelle_") + texte, texte, 0, y - 110, 195, 220);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    etiq_nom = Fn_Etiquette(s, QStringLiteral("etiq_nom"), m_p.nom, 240, 60, 6000, 330);
    etiq_nom->setFont(Fn_Police(QStringLiteral("Arial"), 12, true));
    etiq_moyenne = Fn_Etiquette(s, QStringLiteral("etiq_moyenne"), QString(), 6500, 60, 4115, 330);
    etiq_moyenne->setFont(Fn_Police(QStringLiteral("Arial"), 12, true));
    etiq_moyenne->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiq_periode = Fn_Etiquette(s, QStringLiteral("etiq_période"), Fn_TextePeriodeHisto(m_p), 240, 4650, 8500, 285);
    Etiq_NbItems = Fn_Etiquette(s, QStringLiteral("Etiq_NbItems"), QString(), 8800, 4650, 1815, 285);
    Etiq_NbItems->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // reference bars first: the user's bars stand in front of them
    for (int i = 0; i < m_nombre; ++i) {
        // Reference bars exist only in the comparative view, so Barre_Reference is empty
        // otherwise. Reference bar i spans 240 + 350i to 570 + 350i, and user bar i, at 315 + 350i
        // and 175 wide, lies inside that span. In the simple view, a 195 step with 175-wide bars
        // leaves 20-twip gaps.
        if (m_p.comparatif)
            Barre_Reference.append(
                new Barre(s, QStringLiteral("Barre_Référence_%1").arg(i), kCyan, 240 + 350.0 * i, 330));
    }
    for (int i = 0; i < m_nombre; ++i) {
        const double x = m_p.comparatif ? 315 + 350.0 * i : 315 + 195.0 * i;
        auto *b = new Barre(s, QStringLiteral("Barre_%1").arg(i), kBleuClair, x, 175);
        b->setCursor(Qt::PointingHandCursor);
        // Each bar's click calls Clique with that bar's index, captured when the bar is built.
        connect(b, &Barre::clique, this, [this, i] { Clique(i); });
        Barre_.append(b);
    }

    // The controls sit in their own frame so that printing can hide them with one call.
    Support_Boutons = new QFrame(s);
    Support_Boutons->setObjectName(QStringLiteral("Support_Boutons"));
    PlaceTw(Support_Boutons, 0, 5000, 10755, 2635);
    QWidget *bas = Support_Boutons;
    Coche_evaluation = new QCheckBox(QStringLiteral("Voir uniquement les évaluations"), bas);
    Coche_evaluation->setObjectName(QStringLiteral("Coche_évaluation"));
    PlaceTw(Coche_evaluation, 240, 60, 3900, 285);
    Option_Comparaison[0] = new QRadioButton(QStringLiteral("Comparer aux résultats de l'établissement"), bas);
    Option_Comparaison[1] = new QRadioButton(QStringLiteral("Comparer aux résultats nationaux"), bas);
    for (int i = 0; i < 2; ++i) {
        Option_Comparaison[i]->setObjectName(QStringLiteral("Option_Comparaison_%1").arg(i));
        PlaceTw(Option_Comparaison[i], 240, 380 + 300.0 * i, 3900, 285);
    }
    // The establishment comparison is the default, matching the legend's initial text.
    Option_Comparaison[0]->setChecked(true);
    Coul_Utilisateur = Fn_Pastille(bas, QStringLiteral("Coul_Utilisateur"), kBleuClair, 4500, 100);
    Etiq_Utilisateur =
        Fn_Etiquette(bas, QStringLiteral("Etiq_Utilisateur"), QStringLiteral("Utilisateur"), 4950, 60, 2200, 285);
    Coul_Reference = Fn_Pastille(bas, QStringLiteral("Coul_Reference"), kCyan, 4500, 420);
    Etiq_Legende =
        Fn_Etiquette(bas, QStringLiteral("Etiq_Legende"), QStringLiteral("Stat. établissement"), 4950, 380, 2200, 285);
    Affiche_Texte = new BoiteRTF(bas);
    Nomme(Affiche_Texte, QStringLiteral("Affiche_Texte"), QStringLiteral("Détail"));
    Affiche_Texte->Verrouille(true);
    PlaceTw(Affiche_Texte, 240, 1000, 10395, 1080);
    Fn_Etiquette(bas, QStringLiteral("Etiq_Conseil"), QStringLiteral("Cliquez sur les barres pour afficher le détail"),
                 240, 2190, 4500, 285);
    Etiq_Illisibles = Fn_Etiquette(bas, QStringLiteral("Etiq_Illisibles"), QString(), 240, 2430, 6000, 200);
    Btn_Imprimer = Fn_BoutonImage(bas, QStringLiteral("Btn_Imprimer"), QStringLiteral("BtnT_Imprimer"),
                                  QStringLiteral("Imprime l'histogramme"), 7260, 2160, 1620, 390);
    Btn_Fermer = Fn_BoutonImage(bas, QStringLiteral("Btn_Fermer"), QStringLiteral("BtnT_Fermer"),
                                QStringLiteral(" Fermer "), 9015, 2160, 1620, 390);

    HabilleFenetre(this);
    Blanchit();
    {
        QPalette pal = Affiche_Texte->palette();
        pal.setColor(QPalette::Base, palette().color(QPalette::Window));
        Affiche_Texte->setPalette(pal);
    }
    Btn_Imprimer->setEnabled(Fn_Droit(m_p.profil, QStringLiteral("IMPRIMER")));
    // The comparison choices and the legend appear only in the comparative view.
    for (QWidget *w : {static_cast<QWidget *>(Option_Comparaison[0]), static_cast<QWidget *>(Option_Comparaison[1]),
                       static_cast<QWidget *>(Coul_Utilisateur), static_cast<QWidget *>(Coul_Reference),
                       static_cast<QWidget *>(Etiq_Utilisateur), static_cast<QWidget *>(Etiq_Legende)})
        w->setVisible(m_p.comparatif);

    connect(Btn_Fermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(Coche_evaluation, &QCheckBox::clicked, this, &Histogramme::remplis_liste);
    // Choosing a source renames the legend and refills the chart from the other statistics file.
    for (int i = 0; i < 2; ++i)
        connect(Option_Comparaison[i], &QRadioButton::clicked, this, [this, i] {
            Etiq_Legende->setText(i == 1 ? QStringLiteral("Stat. nationales") : QStringLiteral("Stat. établissement"));
            remplis_liste();
        });
    // on a printer or in a PDF file
    OffreImpression(
        Btn_Imprimer, [this] { return QStringLiteral("Histogramme ") + etiq_nom->text(); },
        [this](QPrinter *p, bool) { ImprimeSur(p); });

    // After the first fill, if NombreBarres() equals m_nombre, the limit message is shown once
    // through a zero-delay timer, over the drawn chart. Unlike the summary, a later refill does
    // not repeat it.
    remplis_liste();
    // said once, over the drawn chart
    if (NombreBarres() == m_nombre)
        QTimer::singleShot(0, this,
                           [this] { MessageRevue(QStringLiteral("Bilan."), Fn_MessageLimiteHisto(m_nombre), this); });
}

void Histogramme::remplis_liste()
{
    // The function has no early return, so the wait cursor is always restored at its end.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Affiche_Texte->clear();
    etiq_moyenne->clear();
    Btn_Imprimer->hide();
    // Every bar is reset before the fill, so bars left from a longer earlier fill do not remain on
    // screen.
    for (Barre *b : Barre_) {
        b->setProperty("Tag", QString());
        b->hide();
    }
    for (Barre *b : Barre_Reference) {
        b->hide();
        b->setToolTip(QString());
    }
    // The second option selects the national file in the national statistics folder; otherwise the
    // establishment file in the results folder is used.
    const QString stat = Option_Comparaison[1]->isChecked() ? Chemins().dossierStatNat + kFichierStatNationale
                                                            : Chemins().dossierBilans + kFichierStatEtablissement;
    m_histo = Fn_Histo(m_p, Coche_evaluation->isChecked(), stat, Fn_SigneDecimal());
    // Barre_ holds m_nombre bars, so the loop assumes Fn_Histo returns no more results than that.
    for (qsizetype i = 0; i < m_histo.barres.size(); ++i) {
        const BarreHisto &d = m_histo.barres[i];
        Barre_[i]->setProperty("Tag", QString::fromLatin1(d.resultat.brut.toBase64()));
        Barre_[i]->Dresse(kHistoBase, d.hauteur);
        // A reference bar is raised only in the comparative view and only when its result has a
        // reference; the others stay hidden.
        if (m_p.comparatif && d.reference) {
            Barre_Reference[i]->Dresse(kHistoBase, d.hauteurReference);
            Barre_Reference[i]->setToolTip(d.bulleReference);
        }
    }
    etiq_moyenne->setText(m_histo.moyenne);
    Etiq_NbItems->setText(QLatin1Char(' ') + QString::number(m_histo.barres.size()));
    Etiq_Illisibles->setText(Fn_TexteIllisibles(m_histo.illisibles));
    // With at least one bar, the first bar is selected, its detail is shown, and the print button
    // appears.
    if (!m_histo.barres.isEmpty()) {
        Clique(0);
        Btn_Imprimer->show();
    }
    QGuiApplication::restoreOverrideCursor();
}

void Histogramme::Clique(int i)
{
    Affiche_Texte->clear();
    // The detail is cleared first; an out-of-range index leaves it empty and leaves the colours as
    // they were.
    if (i < 0 || i >= m_histo.barres.size()) return;
    // The chosen bar turns light red and every other drawn bar returns to light blue.
    for (qsizetype k = 0; k < m_histo.barres.size(); ++k)
        Barre_[k]->Colore(k == i ? kRougeClair : kBleuClair);
    // Passes a flag that is true for every profile except "ELV", the comparative flag and the
    // decimal sign.
    Affiche_Texte->ChargeTexte(
        Fn_DetailBarre(m_histo.barres[i], m_p.profil != QLatin1String("ELV"), m_p.comparatif, Fn_SigneDecimal()));
}

void Histogramme::ImprimeSur(QPrinter *imprimante)
{
    // Hiding the controls and moving the frame to the corner makes the grab hold only the chart.
    Support_Boutons->hide();
    PlaceSupport(true);
    const QPixmap image = Support()->grab();
    QPainter p;
    if (p.begin(imprimante)) {
        const QRect page = imprimante->pageLayout().paintRectPixels(imprimante->resolution());
        // The picture is scaled to fit the page with its aspect kept; for example, 1000 × 700 on a
        // 4000 × 6000 page becomes 4000 × 2800.
        const QSize taille = image.size().scaled(page.size(), Qt::KeepAspectRatio);
        p.drawPixmap(QRect(QPoint(0, 0), taille), image);
        p.end();
    }
    // The centring and the controls come back even when begin failed.
    PlaceSupport();
    Support_Boutons->show();
    // Dressing and whitening are repeated in the same order as in the constructor.
    HabilleFenetre(this);
    Blanchit();
}

#include "moc_Histogramme.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
