/*
 * Builds and runs the full-window results home for one member: who is being looked at, the member
 * list, the period, the view buttons, the comparison age step and the yearly reset. The
 * constructor only creates widgets and wires them, so Demarre must be called next. Demarre reads
 * the passation text and sets the shared state: identifier, name, profile, the period ends as day
 * numbers and the age step. Testeboutons enables and hides controls from the profile and from
 * which results files exist. Each view button goes through ouvre, which builds that view's
 * "[KEY]value" script and passes it to the ouvreVue member set in Connecte. Fn_EtatAccueil writes
 * the same kind of lines back out as a snapshot.
 */
#include "results_viewer/ui/AccueilBilan.h"

#include "results_viewer/ui/BilanSynthetique.h"
#include "common/core/FichiersResultats.h"
#include "common/ui/Dialogue.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/ImageEcran.h"
#include "results_viewer/ui/Histogramme.h"
#include "common/journal/Journal.h"
#include "common/ui/MessageBox.h"
#include "common/ui/Plateforme.h"
#include "common/core/Script.h"
#include "common/ui/ProceduresBase.h"
#include "common/ui/Splash.h"
#include "results_viewer/ui/StatExo.h"
#include "common/ui/VerrouFenetre.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QLockFile>
#include <QMouseEvent>
#include <QPushButton>

namespace
{
// Every script line built here, and every snapshot line, ends with this pair.
const QString CRLF = QStringLiteral("\r\n");
}

AccueilBilan::AccueilBilan(QWidget *parent)
    : FenetrePleine(QStringLiteral("AccueilBilan"), QStringLiteral("Bilans"), QStringLiteral("Support_Gestion"), 10575,
                    7575, 800, parent)
{
    // in reading order, which is also the order of the keyboard focus
    CreeMembres();
    CreeJournalEtPeriode();
    CreeVues();
    CreeAge();
    CreeStatistiquesEtRemise();
    // Connecte comes last because it uses every widget pointer that the Cree methods set.
    Connecte();
}

// A caption of the home: a label of its own, named by its number.
QLabel *AccueilBilan::Legende(int numero, const QString &texte, double x, double y, double l, double h, bool gras)
{
    // The object name "etiq_<n>" is how Testeboutons finds captions 3, 5, 7 and 12 to 15 again, so
    // those numbers must stay as they are.
    return Fn_Etiquette(Support(), QStringLiteral("etiq_%1").arg(numero), texte, x, y, l, h, gras);
}

// Left half: the logo, who is looked at, the member list and its counter.
void AccueilBilan::CreeMembres()
{
    QWidget *s = Support();
    Dessin_Logo = Fn_Etiquette(s, QStringLiteral("Dessin_Logo"), QString(), 8655, 120, 1800, 720);
    Dessin_Logo->setAccessibleName(QStringLiteral("Logo"));
    Dessin_Logo->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Routes presses on the logo through eventFilter, which opens the splash.
    Dessin_Logo->installEventFilter(this);
    etiq_utilisateur = Fn_Etiquette(s, QStringLiteral("etiq_utilisateur"), QString(), 240, 120, 8200, 720, true);
    etiq_utilisateur->setStyleSheet(QStringLiteral("color: rgb(128, 64, 0);"));
    etiq_utilisateur->setFont(Fn_Police(QStringLiteral("Arial"), 10, true));

    Etiq_ListeUtilisateurs = Fn_Etiquette(s, QStringLiteral("Etiq_ListeUtilisateurs"),
                                          QStringLiteral("Choix de l'utilisateur"), 240, 960, 4200, 285);
    Liste_Membres = new QListWidget(s);
    Nomme(Liste_Membres, QStringLiteral("Liste_Membres"), QStringLiteral("Choix de l'utilisateur"));
    Liste_Membres->setFont(Fn_Police(QStringLiteral("Courier New"), 9));
    PlaceTw(Liste_Membres, 240, 1260, 4300, 5160);
    Etiq_Compteur = Fn_Etiquette(s, QStringLiteral("Etiq_Compteur"), QString(), 240, 6480, 4300, 285);
}

// Right half, top: the member's journal, then the period (a day forward, a
// week back at each end).
void AccueilBilan::CreeJournalEtPeriode()
{
    QWidget *s = Support();
    Legende(4, QStringLiteral("Consultations des résultats de l'utilisateur"), kColonne, 960, 5500, 285, true);
    Btn_Journal = Fn_BoutonImage(s, QStringLiteral("Btn_Journal"), QStringLiteral("Btn_Liste"),
                                 QStringLiteral("Journal détaillé"), kColonne, 1290, 540, 540);
    Legende(0, QStringLiteral("Journal détaillé des activités de cet utilisateur"), kTexte, 1420, 4900, 285);
    Legende(9, QStringLiteral("Période"), kColonne, 1990, 660, 285);
    Legende(10, QStringLiteral("du"), kTexte, 1990, 300, 285);
    etiq_PeriodeDebut = Fn_Etiquette(s, QStringLiteral("etiq_PériodeDébut"), QString(), 5790, 1990, 1900, 285, true);
    Btn_IncrementeDateDebut =
        Fn_BoutonImage(s, QStringLiteral("Btn_IncrémenteDateDébut"), QStringLiteral("Btn_FlecheHautCourte"),
                       QStringLiteral("Avance d'un jour"), 7700, 1900, 400, 240);
    Btn_DecrementeDateDebut =
        Fn_BoutonImage(s, QStringLiteral("Btn_DécrémenteDateDébut"), QStringLiteral("Btn_FlecheBasCourte"),
                       QStringLiteral("Recule d'une semaine"), 7700, 2140, 400, 240);
    Legende(11, QStringLiteral("au"), 8220, 1990, 300, 285);
    etiq_PeriodeFin = Fn_Etiquette(s, QStringLiteral("etiq_PériodeFin"), QString(), 8520, 1990, 1500, 285, true);
    Btn_IncrementeDateFin =
        Fn_BoutonImage(s, QStringLiteral("Btn_IncrémenteDateFin"), QStringLiteral("Btn_FlecheHautCourte"),
                       QStringLiteral("Avance d'un jour"), 10050, 1900, 400, 240);
    Btn_DecrementeDateFin =
        Fn_BoutonImage(s, QStringLiteral("Btn_DécrémenteDateFin"), QStringLiteral("Btn_FlecheBasCourte"),
                       QStringLiteral("Recule d'une semaine"), 10050, 2140, 400, 240);
}

// Right half, under the period: the member's summary and histograms.
void AccueilBilan::CreeVues()
{
    QWidget *s = Support();
    Btn_Bilan = Fn_BoutonImage(s, QStringLiteral("Btn_Bilan"), QStringLiteral("Btn_IndexDroit"),
                               QStringLiteral("Bilan synthétique"), kColonne, 2560, 540, 540);
    Legende(1, QStringLiteral("Bilan synthétique des résultats de cet utilisateur"), kTexte, 2690, 4900, 285);
    Btn_Histogramme = Fn_BoutonImage(s, QStringLiteral("Btn_Histogramme"), QStringLiteral("Btn_Histogramme"),
                                     QStringLiteral("Histogramme"), kColonne, 3180, 540, 540);
    Legende(2, QStringLiteral("Histogramme du bilan de cet utilisateur"), kTexte, 3310, 4900, 285);
    Btn_HistogrammeComparatif =
        Fn_BoutonImage(s, QStringLiteral("Btn_HistogrammeComparatif"), QStringLiteral("Btn_HistogrammeComparatif"),
                       QStringLiteral("Histogramme comparatif"), kColonne, 3800, 540, 540);
    Legende(3,
            QStringLiteral("Histogramme comparatif sur population définie par l'âge au moment où les exercices ont "
                           "été réalisés."),
            kTexte, 3800, 4900, 540);
}

// The age tolerance of the compared histogram, three months a step.
void AccueilBilan::CreeAge()
{
    QWidget *s = Support();
    Legende(14, QStringLiteral("Différence d'âge par rapport à celui de l'utilisateur : ±"), kColonne, 4440, 4560, 285)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiq_variationAge = Fn_Etiquette(s, QStringLiteral("etiq_variationAge"), QString(), 9380, 4420, 420, 300);
    etiq_variationAge->setAlignment(Qt::AlignCenter);
    etiq_variationAge->setFrameShape(QFrame::Box);
    etiq_variationAge->setAutoFillBackground(true);
    QPalette pal = etiq_variationAge->palette();
    pal.setColor(QPalette::Window, Qt::white);
    etiq_variationAge->setPalette(pal);
    Btn_IncrementerAge = Fn_BoutonImage(s, QStringLiteral("Btn_IncrémenterAge"), QStringLiteral("Btn_FlecheHautCourte"),
                                        QStringLiteral("Plus 3 mois"), 9820, 4330, 330, 240);
    Btn_DecrementerAge = Fn_BoutonImage(s, QStringLiteral("Btn_DécrémenterAge"), QStringLiteral("Btn_FlecheBasCourte"),
                                        QStringLiteral("Moins 3 mois"), 9820, 4570, 330, 240);
    Legende(15, QStringLiteral("mois"), 10170, 4440, 400, 285);
}

// Right half, bottom: the per-exercise statistics, the year reset, help and close.
void AccueilBilan::CreeStatistiquesEtRemise()
{
    QWidget *s = Support();
    Legende(12, QStringLiteral("Statistiques générales"), kColonne, 4920, 5500, 285, true);
    Btn_StatExo = Fn_BoutonImage(s, QStringLiteral("Btn_StatExo"), QStringLiteral("Btn_Histogramme"),
                                 QStringLiteral("Réussite d'un exercice"), kColonne, 5220, 540, 540);
    Legende(13, QStringLiteral("Histogramme de réussite d'un exercice en fonction de l'âge"), kTexte, 5350, 4900, 285);

    Legende(5, QStringLiteral("Remises à zéro des bilans (nouvelle année)."), kColonne, 5940, 5500, 285, true);
    Btn_SuppressionBilans = Fn_BoutonImage(s, QStringLiteral("Btn_SuppressionBilans"), QStringLiteral("Btn_Poubelle"),
                                           QStringLiteral("Nouvelle année"), kColonne, 6240, 540, 540);
    Legende(7,
            QStringLiteral("Suppression de tous les bilans, journaux et tables de travail individuelles de l'année "
                           "précédente."),
            kTexte, 6240, 3800, 540);
    // Checked by default. SuppressionBilans passes its state to Fn_RemiseAZero as the flag that
    // keeps the school statistics.
    Coche_ConserverStat =
        new QCheckBox(QStringLiteral("Conserver les statistiques établissement pour les futures comparaisons."), s);
    Coche_ConserverStat->setObjectName(QStringLiteral("Coche_ConserverStat"));
    Coche_ConserverStat->setChecked(true);
    PlaceTw(Coche_ConserverStat, 240, 7080, 8900, 300);
    Btn_Aide = Fn_BoutonImage(s, QStringLiteral("Btn_Aide"), QStringLiteral("Btn_Aide"), QStringLiteral(" Aide "), 9360,
                              6960, 540, 540);
    Btn_Fermer = Fn_BoutonImage(s, QStringLiteral("Btn_Fermer"), QStringLiteral("Btn_Quitter"),
                                QStringLiteral(" Fermer "), 9960, 6960, 540, 540);
}

void AccueilBilan::Connecte()
{
    // Close rejects the dialog, so it ends like any cancelled QDialog.
    connect(Btn_Fermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(Liste_Membres, &QListWidget::itemClicked, this, &AccueilBilan::ClicListe);
    // Each end of the period steps a day forward or a week back.
    const auto pas = [this](QPushButton *bouton, long long &jour, int delta) {
        connect(bouton, &QPushButton::clicked, this, [this, &jour, delta] {
            jour += delta;
            montreDates();
        });
    };
    pas(Btn_IncrementeDateDebut, m_debut, 1);
    pas(Btn_DecrementeDateDebut, m_debut, -7);
    pas(Btn_IncrementeDateFin, m_fin, 1);
    pas(Btn_DecrementeDateFin, m_fin, -7);
    // The new step comes from Fn_AgePlus or Fn_AgeMoins. The label is redrawn from m_age each
    // time, so it never shows a stale value.
    connect(Btn_IncrementerAge, &QPushButton::clicked, this, [this] {
        m_age = Fn_AgePlus(m_age);
        etiq_variationAge->setText(Fn_TexteAge(m_age));
    });
    connect(Btn_DecrementerAge, &QPushButton::clicked, this, [this] {
        m_age = Fn_AgeMoins(m_age);
        etiq_variationAge->setText(Fn_TexteAge(m_age));
    });
    // Each view button only names its view; ouvre builds the parameters, so the button wiring
    // never changes when a script format does.
    connect(Btn_Journal, &QPushButton::clicked, this, [this] { ouvre(QStringLiteral("Journal")); });
    connect(Btn_Bilan, &QPushButton::clicked, this, [this] { ouvre(QStringLiteral("bilan_synthetique")); });
    connect(Btn_Histogramme, &QPushButton::clicked, this, [this] { ouvre(QStringLiteral("Histogramme")); });
    connect(Btn_HistogrammeComparatif, &QPushButton::clicked, this,
            [this] { ouvre(QStringLiteral("HistogrammeComparatif")); });
    connect(Btn_StatExo, &QPushButton::clicked, this, [this] { ouvre(QStringLiteral("StatExo")); });
    connect(Btn_SuppressionBilans, &QPushButton::clicked, this, &AccueilBilan::SuppressionBilans);
    connect(Btn_Aide, &QPushButton::clicked, this,
            [] { OuvreDocument(Fn_CheminReel(Chemins().dossierAides + QStringLiteral("Gestion_Bilans.htm"))); });

    // Each view lives on the stack and is destroyed when its branch ends. The startsWith test
    // sends both histogram names to Histogramme, which tells them apart by [COMPARATIF] in its
    // parameters. StatExo receives no parameters. An unknown name opens nothing.
    ouvreVue = [this](const QString &vue, const QString &parametres) {
        if (vue == QLatin1String("Journal")) {
            Journal j(parametres, this);
            j.exec();
        } else if (vue == QLatin1String("bilan_synthetique")) {
            BilanSynthetique b(parametres, this);
            b.Ouvre();
        } else if (vue.startsWith(QLatin1String("Histogramme"))) {
            Histogramme h(parametres, this);
            h.Ouvre();
        } else if (vue == QLatin1String("StatExo")) {
            StatExo st(this);
            st.Ouvre();
        }
    };
}

void AccueilBilan::Demarre(const QString &passation, const QDate &aujourdhui)
{
    QPixmap logo;
    // If the logo fails to load, the label stays empty but still gets the pointing cursor and
    // still opens the splash.
    if (logo.load(Fn_CheminReel(Chemins().dossierBoutons + QStringLiteral("logokvz.gif"))))
        Dessin_Logo->setPixmap(Fn_ImageALaTaille(logo, Dessin_Logo->size(), Dessin_Logo));
    Dessin_Logo->setCursor(Qt::PointingHandCursor);
    HabilleFenetre(this);
    etiq_variationAge->setText(Fn_TexteAge(m_age));

    const Passation p = Fn_LitPassation(passation);
    m_identifiant = p.identifiant;
    m_nom = p.nom;
    m_profil = p.profil;
    // The period starts as the last 30 days. If today is day 45000, m_fin is 45000 and m_debut is
    // 44970.
    m_fin = Fn_JourDeDate(aujourdhui);
    m_debut = m_fin - 30;
    montreDates();
    // m_profil is set only here and never in ClicListe. The rights that decide the buttons
    // therefore stay those of the logged-in user, even while another member is being looked at.
    etiq_utilisateur->setText(Fn_IdentiteDepart(m_nom, m_profil));

    Liste_Membres->clear();
    Liste_Membres->addItems(Fn_ListeMembres(Chemins().dossierMembres));
    Etiq_Compteur->setText(QString::number(Liste_Membres->count()) + QStringLiteral(" membre(s)"));
    // setCurrentRow does not emit itemClicked, so ClicListe is called directly. When the logged-in
    // name is not found, the passation identity stays in place and Testeboutons still runs.
    const int i = Fn_ChercheMembre(Fn_EntreesListe(Liste_Membres), m_nom);
    if (i >= 0) {
        Liste_Membres->setCurrentRow(i);
        ClicListe();
    }
    Testeboutons();
}

void AccueilBilan::montreDates()
{
    etiq_PeriodeDebut->setText(Fn_DateEnLettres(m_debut));
    etiq_PeriodeDebut->setProperty("Tag", m_debut);
    // The day number is kept beside its text as the dynamic property "Tag".
    etiq_PeriodeFin->setText(Fn_DateEnLettres(m_fin));
    etiq_PeriodeFin->setProperty("Tag", m_fin);
}

void AccueilBilan::ClicListe()
{
    // With no current item the method returns before Testeboutons. These buttons then stay off and
    // the identity label stays empty.
    for (QPushButton *b :
         {Btn_Journal, Btn_Bilan, Btn_IncrementerAge, Btn_DecrementerAge, Btn_Histogramme, Btn_HistogrammeComparatif})
        b->setEnabled(false);
    etiq_utilisateur->clear();
    QListWidgetItem *item = Liste_Membres->currentItem();
    if (!item) return;
    // The member file name is taken from the list line itself.
    const IdentiteMembre f = Fn_LitFicheMembre(Chemins().dossierMembres + Fn_FichierDeLigne(item->text()));
    if (f.lisible) {
        // a member whose file cannot be read keeps the identifier looked at before
        m_identifiant = f.identifiant;
        m_nom = f.nom();
        etiq_utilisateur->setText(f.identite());
    }
    Testeboutons();
}

void AccueilBilan::Testeboutons()
{
    // only identifiers of the suite's form name files
    const bool valide = Fn_IdentifiantValide(m_identifiant);
    // The second and third arguments say whether the member's summary file and RTF journal exist.
    // Both are false without touching the disk when the identifier is not valid. For the test
    // student, whose results line is written beforehand, the summary check is true.
    const EtatBoutons e = Fn_TesteboutonsDroits(
        m_profil, valide && Fn_FichierExiste(Chemins().dossierBilans + m_identifiant + kSuffixeBilan),
        valide && Fn_FichierExiste(Chemins().dossierBilans + m_identifiant + kSuffixeJournalRtf));
    // The list, its caption and its counter always show or hide together.
    Liste_Membres->setVisible(e.liste);
    Etiq_ListeUtilisateurs->setVisible(e.liste);
    Etiq_Compteur->setVisible(e.liste);
    Btn_Bilan->setEnabled(e.bilan);
    Btn_Journal->setEnabled(e.journal);
    Btn_Histogramme->setEnabled(e.histogramme);
    Btn_StatExo->setEnabled(e.statExo);
    Btn_HistogrammeComparatif->setEnabled(e.comparatif);
    Btn_IncrementerAge->setEnabled(e.age);
    Btn_DecrementerAge->setEnabled(e.age);
    Btn_SuppressionBilans->setEnabled(e.suppression);
    Coche_ConserverStat->setEnabled(e.suppression);
    // parts the profile may never use are not shown, their captions with them
    const auto etiq = [this](int n) -> QWidget * {
        return Support()->findChild<QLabel *>(QStringLiteral("etiq_%1").arg(n));
    };
    // Visibility (the "Vu" fields) is set apart from enabling, so a part can be shown yet greyed
    // out.
    for (QWidget *w : {etiq(12), static_cast<QWidget *>(Btn_StatExo), etiq(13)})
        w->setVisible(e.statExoVu);
    for (QWidget *w : {etiq(3), static_cast<QWidget *>(Btn_HistogrammeComparatif), etiq(14),
                       static_cast<QWidget *>(etiq_variationAge), static_cast<QWidget *>(Btn_IncrementerAge),
                       static_cast<QWidget *>(Btn_DecrementerAge), etiq(15)})
        w->setVisible(e.comparatifVu);
    for (QWidget *w :
         {etiq(5), static_cast<QWidget *>(Btn_SuppressionBilans), etiq(7), static_cast<QWidget *>(Coche_ConserverStat)})
        w->setVisible(e.suppressionVu);
}

QString AccueilBilan::ScriptBilan() const
{
    // The summary script names the member's results file (identifier plus suffix) and also carries
    // the period ends, the name and the profile.
    return Fn_ScriptVue(Chemins().dossierBilans + m_identifiant + kSuffixeBilan, m_debut, m_fin, m_nom, m_profil);
}

QString AccueilBilan::ScriptHistogramme(bool comparatif) const
{
    // For the plain histogram this appends "[COMPARATIF]0" and "[DIFFERENCE_AGE]0". For the
    // compared one it appends "[COMPARATIF]1" and the trimmed age text, so padding in the label
    // text never reaches the script.
    return ScriptBilan() + QStringLiteral("[COMPARATIF]") + (comparatif ? QStringLiteral("1") : QStringLiteral("0")) +
           CRLF + QStringLiteral("[DIFFERENCE_AGE]") +
           (comparatif ? Fn_TexteAge(m_age).trimmed() : QStringLiteral("0")) + CRLF;
}

QString AccueilBilan::ScriptJournal() const
{
    // The journal script points at the member's RTF file, fixes [ASPECT_FENETRE] to 0 and passes
    // the profile.
    return QStringLiteral("[TEXTE_RTF]") + CRLF + QStringLiteral("[CHFICHIER_TEXTE_RTF]") + Chemins().dossierBilans +
           m_identifiant + kSuffixeJournalRtf + CRLF + QStringLiteral("[ASPECT_FENETRE]0") + CRLF +
           QStringLiteral("[PROFIL]") + m_profil + CRLF;
}

void AccueilBilan::ouvre(const QString &vue)
{
    // StatExo, and any name not listed, gets an empty parameter string.
    QString parametres;
    if (vue == QLatin1String("Journal"))
        parametres = ScriptJournal();
    else if (vue == QLatin1String("bilan_synthetique"))
        parametres = ScriptBilan();
    else if (vue == QLatin1String("Histogramme"))
        parametres = ScriptHistogramme(false);
    else if (vue == QLatin1String("HistogrammeComparatif"))
        parametres = ScriptHistogramme(true);
    ouvreVue(vue, parametres);
}

void AccueilBilan::SuppressionBilans()
{
    const QString reponse = DialogueRevue(
        Fn_ScriptDialogue({{QStringLiteral("[TITRE]"), QStringLiteral("Nouvelle année")},
                           {QStringLiteral("[TEXTE]"), QStringLiteral("Voulez-vous supprimer¬définitivement tous les "
                                                                      "fichiers¬journaux, bilans et progressions¬de "
                                                                      "tous les élèves.")},
                           {QStringLiteral("[CHFICHIER_LOGO]"),
                            Fn_CheminReel(Chemins().dossierBoutons + QStringLiteral("LogoAttention.gif"))},
                           {QStringLiteral("[CHFICHIER_IMAGE_BOUTON_GAUCHE]"),
                            Fn_CheminReel(Chemins().dossierBoutons + QStringLiteral("BtnT_Oui.gif"))},
                           {QStringLiteral("[CHFICHIER_IMAGE_BOUTON_DROIT]"),
                            Fn_CheminReel(Chemins().dossierBoutons + QStringLiteral("BtnT_Non.gif"))}}),
        this);
    // Only "gauche", the left button that shows the Oui image, goes on. Any other answer,
    // including closing the dialog, deletes nothing.
    if (reponse != QLatin1String("gauche")) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const BilanRemise b = Fn_RemiseAZero(Chemins().dossierBilans, Coche_ConserverStat->isChecked(), {},
                                         [] { return Fn_VerrouEtablissement(); });
    // The cursor is restored before any message, on every path after the reset call.
    QGuiApplication::restoreOverrideCursor();
    // When the school lock cannot be taken, the reset reports b.verrou false, and the message says
    // nothing was removed.
    if (!b.verrou) {
        MessageErreur(NomLogiciel, QStringLiteral("Les fichiers de l'établissement sont occupés par un autre poste ; "
                                                  "aucun bilan n'a été supprimé. Réessayez dans un moment."));
        return;
    }
    // Files that could not be deleted are listed one per line, and the completion message still
    // follows.
    if (!b.echecs.isEmpty())
        MessageErreur(NomLogiciel,
                      QStringLiteral("Ces fichiers n'ont pas pu être supprimés :") + CRLF + b.echecs.join(CRLF));
    MessageRevue(QStringLiteral("Opération terminée."),
                 QStringLiteral("Les bilans ont été supprimés. L'année repart à zéro !"), this);
}

bool AccueilBilan::eventFilter(QObject *o, QEvent *e)
{
    if (o == Dessin_Logo && e->type() == QEvent::MouseButtonPress) {
        AfficheSplash(this, VarianteSplash::Visionneuse);
        // Returning true consumes the press; every other event goes to the base filter.
        return true;
    }
    return FenetrePleine::eventFilter(o, e);
}

// Writes the snapshot that the test compares: "[IDENTIFIANT]", "[PROFIL]", "[UTILISATEUR]" and
// "[LISTE]" lines, then one line per button. isHidden is true only after an explicit hide, so
// "[LISTE]" does not depend on whether the window itself is on screen.
QString Fn_EtatAccueil(const AccueilBilan &a)
{
    QString t = QStringLiteral("[IDENTIFIANT]") + a.Identifiant() + CRLF + QStringLiteral("[PROFIL]") + a.Profil() +
                CRLF + QStringLiteral("[UTILISATEUR]") + Fn_ValeurLigne(a.etiq_utilisateur->text()) + CRLF +
                QStringLiteral("[LISTE]") + (a.Liste_Membres->isHidden() ? QStringLiteral("0") : QStringLiteral("1")) +
                CRLF;
    // The button order is fixed, and each key is the button's object name, so renaming or
    // reordering a button changes the snapshot the test expects.
    for (const QPushButton *b : {a.Btn_Journal, a.Btn_Bilan, a.Btn_Histogramme, a.Btn_HistogrammeComparatif,
                                 a.Btn_StatExo, a.Btn_SuppressionBilans})
        t += QLatin1Char('[') + b->objectName() + QLatin1Char(']') +
             (b->isEnabled() ? QStringLiteral("1") : QStringLiteral("0")) + CRLF;
    return t;
}

#include "moc_AccueilBilan.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
