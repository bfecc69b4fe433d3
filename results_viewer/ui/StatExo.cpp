/*
 * Builds the per-exercise statistics sheet and fills it. The constructor draws a scaled grid, age
 * labels and one pair of bars per age class. It then reads the exercise list and the age-class
 * nomenclature and selects the first exercise. Selecting a row runs Clique, which shows the
 * exercise's detail and looks up its line in the establishment and national statistics files;
 * AfficherBarres turns the two lines into bar heights and tooltips. The bars are created once and
 * afterwards only shown, hidden or raised, and m_liste and m_classes, read in the constructor,
 * serve both methods.
 */
#include "results_viewer/ui/StatExo.h"

#include "common/rtf/BoiteRTF.h"
#include "common/core/FichiersResultats.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/Plateforme.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>

namespace
{
// Height of the scale's top line, labelled 10; the 5 line sits at 5040 and the 0 line at
// kStatBase, where every bar stands.
constexpr double kHautStat = 3600;
}

StatExo::StatExo(QWidget *parent)
    : FenetrePleine(QStringLiteral("StatExo"), QStringLiteral("Réussite d'un exercice en fonction de l'âge"),
                    QStringLiteral("Support_Feuille"), 9495, 7455, 800, parent)
{
    QWidget *s = Support();
    // The three scale lines are drawn in one style (false); the eight y values appended below,
    // between them, get the other style (true).
    QList<Grille::Trait> traits = {{kHautStat, false}, {5040, false}, {kStatBase, false}};
    for (double y : {3888, 4176, 4464, 4752, 5328, 5616, 5910, 6192})
        traits.append({y, true});
    new Grille(s, 360, 8820 - 360 + 240, traits);
    // Each scale value is written on both sides of the grid: right-aligned in a 330-wide label on
    // the left, and at x 9120 on the right, centred on its line by the y - 110 offset with a
    // height of 220.
    const QList<QPair<QString, double>> echelle = {
        {QStringLiteral("10"), kHautStat}, {QStringLiteral("5"), 5040}, {QStringLiteral("0"), kStatBase}};
    for (const auto &[texte, y] : echelle) {
        QLabel *g = Fn_Etiquette(s, QStringLiteral("Etiq_EchelleG_") + texte, texte, 0, y - 110, 330, 220);
        g->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Fn_Etiquette(s, QStringLiteral("Etiq_EchelleD_") + texte, texte, 9120, y - 110, 330, 220);
    }
    // age labels under the bars, each with its vertical line
    const double xs[] = {420, 1380, 2340, 3300, 3780, 4260, 4740, 5220, 5700, 6180, 6660, 7140, 7620, 8100, 8580};
    // Fifteen ticks and age labels at the xs positions; their texts are set only once exercises
    // are found, so an establishment with no exercise shows a bare axis.
    for (int i = 0; i < 15; ++i) {
        auto *trait = new QFrame(s);
        trait->setFrameShape(QFrame::VLine);
        PlaceTw(trait, xs[i] - 15, kStatBase, 30, 150);
        Etiq_Age.append(Fn_Etiquette(s, QStringLiteral("Etiq_Age_%1").arg(i), QString(), xs[i], 6600, 480, 240));
    }
    {
        // One more tick at 8820 for the adult column, labelled at once since its text never
        // changes.
        auto *trait = new QFrame(s);
        trait->setFrameShape(QFrame::VLine);
        PlaceTw(trait, 8820 - 15, kStatBase, 30, 150);
        Fn_Etiquette(s, QStringLiteral("Etiq_Adulte"), QStringLiteral("ad."), 8820, 6600, 480, 240);
    }
    // One establishment bar and one national bar per age class, 240 apart per class with the
    // national one 120 to the right: class 1 gets x 660 and 780.
    for (int d = 0; d < kMaxClasses; ++d) {
        BarreEtab.append(new Barre(s, QStringLiteral("BarreEtab_%1").arg(d), kBleuClair, 420 + 240.0 * d, 127));
        BarreNat.append(new Barre(s, QStringLiteral("BarreNat_%1").arg(d), kCyan, 540 + 240.0 * d, 120));
    }

    Liste_exos = new QListWidget(s);
    Nomme(Liste_exos, QStringLiteral("Liste_exos"), QStringLiteral("Exercices"));
    PlaceTw(Liste_exos, 120, 120, 4500, 2700);
    Affiche_Texte = new BoiteRTF(s);
    Nomme(Affiche_Texte, QStringLiteral("Affiche_Texte"), QStringLiteral("Détail"));
    Affiche_Texte->Verrouille(true);
    PlaceTw(Affiche_Texte, 4740, 120, 4635, 2300);
    Fn_Etiquette(s, QStringLiteral("Etiq_Exercices"), QStringLiteral("Nombre d'exercices :"), 4740, 2520, 1800, 285);
    Etiq_Nombre = Fn_Etiquette(s, QStringLiteral("Etiq_Nombre"), QString(), 6540, 2520, 900, 285);
    Etiq_Tronquee = Fn_Etiquette(s, QStringLiteral("Etiq_Tronquee"), QString(), 120, 2850, 4500, 240);
    Fn_Pastille(s, QStringLiteral("Coul_Etablissement"), kBleuClair, 120, 3170);
    Fn_Etiquette(s, QStringLiteral("Etiq_Etablissement"), QStringLiteral("Etablissement"), 540, 3130, 1500, 285);
    Fn_Pastille(s, QStringLiteral("Coul_Nationales"), kCyan, 2100, 3170);
    Fn_Etiquette(s, QStringLiteral("Etiq_Nationales"), QStringLiteral("Stat. nationales"), 2520, 3130, 1800, 285);
    Fn_Etiquette(s, QStringLiteral("Etiq_Conseil"),
                 QStringLiteral("Positionnez la souris sur les barres pour afficher le détail"), 4740, 2880, 4635, 285);
    Btn_Fermer = Fn_BoutonImage(s, QStringLiteral("Btn_Fermer"), QStringLiteral("BtnT_Fermer"),
                                QStringLiteral(" Fermer "), 7755, 6960, 1620, 390);

    // HabilleFenetre runs once every child exists; the detail box then takes the window's
    // background colour instead of the base colour of an input field.
    HabilleFenetre(this);
    {
        QPalette pal = Affiche_Texte->palette();
        pal.setColor(QPalette::Base, palette().color(QPalette::Window));
        Affiche_Texte->setPalette(pal);
    }
    connect(Btn_Fermer, &QPushButton::clicked, this, &QDialog::reject);
    // currentRowChanged carries the row, which Clique does not take: it reads the current item
    // itself.
    connect(Liste_exos, &QListWidget::currentRowChanged, this, &StatExo::Clique);

    // The wait cursor covers the file reading below; no step returns before restoreOverrideCursor
    // at the end.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_liste = Fn_ListeExercices(Chemins().dossierBilans);
    // The age classes, at most kMaxClasses, are what AfficherBarres later groups the statistics
    // by.
    Fn_LitNomenclature(Fn_CheminReel(Chemins().dossierLibelles + kFichierNomenclature), m_classes, kMaxClasses);
    if (m_liste.tronquee)
        Etiq_Tronquee->setText(QStringLiteral("Seuls les %1 premiers exercices sont montrés.").arg(kMaxExercices));
    if (!m_liste.exercices.isEmpty()) {
        // Label 0 reads "4 ans", the others the bare age: i = 14 gives 18.
        for (int i = 0; i < 15; ++i)
            Etiq_Age[i]->setText(i == 0 ? QStringLiteral("4 ans") : QString::number(4 + i));
        // Signals are blocked while rows are added so Clique does not run for each new row; after
        // unblocking, setting row 0 runs it once for the first exercise.
        QSignalBlocker bloque(Liste_exos);
        for (qsizetype i = 0; i < m_liste.exercices.size(); ++i) {
            auto *item = new QListWidgetItem(m_liste.exercices[i].cle, Liste_exos);
            // The item keeps its index in m_liste.exercices, which Clique uses to find the
            // exercise's record.
            item->setData(Qt::UserRole, int(i));
        }
        bloque.unblock();
        Liste_exos->setCurrentRow(0);
    }
    Etiq_Nombre->setText(QLatin1Char(' ') + QString::number(m_liste.exercices.size()));
    QGuiApplication::restoreOverrideCursor();
}

// Shows the current exercise: its detail text from its first stored record, then the establishment
// and national statistics lines with the same identifier.
void StatExo::Clique()
{
    // Everything from the previous selection is cleared first, so a missing item or missing
    // statistics leave an empty panel rather than the last exercise's bars.
    Affiche_Texte->clear();
    for (Barre *b : BarreEtab + BarreNat)
        b->hide();
    QListWidgetItem *item = Liste_exos->currentItem();
    if (!item) return;
    const Enregistrement &r = m_liste.exercices[item->data(Qt::UserRole).toInt()].premier;
    const QString id = r.Valeur(kCleIdentifiant);
    Affiche_Texte->ChargeTexte(Fn_DetailRTF(r, true));
    const Enregistrement etab = Fn_LigneStatistiques(Chemins().dossierBilans + kFichierStatEtablissement, id);
    const Enregistrement nat = Fn_LigneStatistiques(Chemins().dossierStatNat + kFichierStatNationale, id);
    // Bars are drawn when either file has a line for this exercise; with neither, they all stay
    // hidden.
    if (!etab.Vide() || !nat.Vide()) AfficherBarres(etab, nat);
}

void StatExo::AfficherBarres(const Enregistrement &etablissement, const Enregistrement &national)
{
    const QChar decimal = Fn_SigneDecimal();
    const QList<BarreClasse> e = Fn_BarresClasses(etablissement, m_classes, true, decimal);
    const QList<BarreClasse> n = Fn_BarresClasses(national, m_classes, false, decimal);
    // The loop stops at the shorter of the establishment list and kMaxClasses, the number of bars
    // built.
    for (qsizetype d = 0; d < e.size() && d < kMaxClasses; ++d) {
        // Each bar gets its tooltip even when it ends up hidden; a visible one is raised from
        // kStatBase by its height.
        for (auto [barre, donnee] : {std::pair{BarreEtab[d], e[d]}, std::pair{BarreNat[d], n[d]}}) {
            barre->setToolTip(donnee.bulle);
            if (donnee.visible)
                barre->Dresse(kStatBase, donnee.hauteur);
            else
                barre->hide();
        }
    }
}

#include "moc_StatExo.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
