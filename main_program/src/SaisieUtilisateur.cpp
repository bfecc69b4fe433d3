/*
 * Builds the modal form that creates or edits a member record and writes it to a file. The
 * constructor lays out one line edit per record tag, radio groups for sex and profile, birth-date
 * lists and password fields, then resets everything to new-member defaults. Ouvre must follow,
 * either loading an existing record or gathering the identifiers already in use. Sauve validates
 * the form, fills in a missing login and identifier, and writes Fn_Fiche to the chosen path. The
 * m_chargement flag keeps ChoixProfil from asking for the teacher password while code sets the
 * profile.
 */
#include "main_program/src/SaisieUtilisateur.h"

#include "common/ui/Controles.h"
#include "main_program/src/Produit.h"
#include "common/core/Crypte.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/MessageBox.h"
#include "common/ui/Plateforme.h"
#include "main_program/src/SaisieMotPasse.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace
{
void choisit(QComboBox *liste, const QString &valeur)
{
    // findText matches exactly and case-sensitively. A value not in the list leaves the current
    // selection as it was.
    const int i = liste->findText(valeur);
    if (i >= 0) liste->setCurrentIndex(i);
}
}

Saisie_Utilisateur::Saisie_Utilisateur(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Saisie_Utilisateur"));
    setWindowTitle(QStringLiteral("Saisie des coordonnées"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(Tw(6600), Tw(6300));

    auto etiquette = [this](const QString &texte, double x, double y, double l) {
        QLabel *e = new QLabel(texte, this);
        PlaceTw(e, x, y, l, 315);
        return e;
    };
    const double xe = 240, xc = 2640;
    // Every tag gets its own line edit at the same index, so Saisie_Champ, kTagsChamps and the
    // Champ constants stay aligned. Fn_Fiche and ChargeFiche rely on this.
    for (int i = 0; i < kNbChamps; ++i) {
        auto *c = new QLineEdit(this);
        Nomme(c, QStringLiteral("Saisie_Champ_%1").arg(i), QString::fromLatin1(kTagsChamps[i]));
        c->setProperty("Tag", QString::fromLatin1(kTagsChamps[i]));
        c->setVisible(false); // data carried with the record; only 0, 1 and 5 are shown
        Saisie_Champ[i] = c;
        // TesteBoutons reads Btn_MembreSauver, so no field text may change before that button is
        // created further down.
        connect(c, &QLineEdit::textChanged, this, &Saisie_Utilisateur::TesteBoutons);
    }
    Saisie_Champ[ChampPhoto]->setReadOnly(true);
    Saisie_Champ[ChampIdentifiant]->setReadOnly(true);
    Saisie_Champ[ChampIdentifiant]->setEnabled(false);
    Saisie_Champ[ChampDateCreation]->setReadOnly(true);

    etiquette(QStringLiteral("Nom :"), xe, 240, 2300);
    Saisie_Champ[ChampNom]->setAccessibleName(QStringLiteral("Nom"));
    Saisie_Champ[ChampNom]->setVisible(true);
    PlaceTw(Saisie_Champ[ChampNom], xc, 200, 3700, 360);
    etiquette(QStringLiteral("Prénom :"), xe, 720, 2300);
    Saisie_Champ[ChampPrenom]->setAccessibleName(QStringLiteral("Prénom"));
    Saisie_Champ[ChampPrenom]->setVisible(true);
    PlaceTw(Saisie_Champ[ChampPrenom], xc, 680, 3700, 360);

    etiquette(QStringLiteral("Sexe :"), xe, 1200, 2300);
    auto *groupeSexe = new QButtonGroup(this);
    const char *sexes[2] = {"M", "F"};
    for (int i = 0; i < 2; ++i) {
        Option_Sexe[i] = new QRadioButton(QString::fromLatin1(sexes[i]), this);
        Nomme(Option_Sexe[i], QStringLiteral("Option_Sexe_%1").arg(i), QString::fromLatin1(sexes[i]));
        groupeSexe->addButton(Option_Sexe[i], i);
        PlaceTw(Option_Sexe[i], xc + i * 900, 1170, 800, 360);
    }

    etiquette(QStringLiteral("Date naissance :"), xe, 1680, 2300);
    liste_JourNaiss = new QComboBox(this);
    Liste_MoisNaiss = new QComboBox(this);
    Liste_AnneeNaiss = new QComboBox(this);
    Nomme(liste_JourNaiss, QStringLiteral("liste_JourNaiss"), QStringLiteral("Jour de naissance"));
    Nomme(Liste_MoisNaiss, QStringLiteral("Liste_MoisNaiss"), QStringLiteral("Mois de naissance"));
    Nomme(Liste_AnneeNaiss, QStringLiteral("Liste_AnnéeNaiss"), QStringLiteral("Année de naissance"));
    PlaceTw(liste_JourNaiss, xc, 1640, 900, 380);
    PlaceTw(Liste_MoisNaiss, xc + 1000, 1640, 900, 380);
    PlaceTw(Liste_AnneeNaiss, xc + 2000, 1640, 1300, 380);

    etiquette(QStringLiteral("Profil :"), xe, 2200, 2300);
    Support_Profil = new QFrame(this);
    Nomme(Support_Profil, QStringLiteral("Support_Profil"), QStringLiteral("Profil"));
    PlaceTw(Support_Profil, xc - 60, 2100, 3800, 480);
    auto *groupeProfil = new QButtonGroup(this);
    const char *profils[3] = {"Elève", "Enseignant", "Admin"};
    for (int i = 0; i < 3; ++i) {
        Option_Profil[i] = new QRadioButton(QString::fromUtf8(profils[i]), Support_Profil);
        Nomme(Option_Profil[i], QStringLiteral("Option_Profil_%1").arg(i), QString::fromUtf8(profils[i]));
        groupeProfil->addButton(Option_Profil[i], i);
        PlaceTw(Option_Profil[i], 60 + i * 1250, 60, 1250, 360);
    }
    Option_Profil[1]->setToolTip(QStringLiteral("Enseignant"));
    Option_Profil[2]->setToolTip(QStringLiteral("Administrateur"));
    // Admin cannot be picked by hand, but a loaded record with codeProfil 3 still checks it.
    Option_Profil[2]->setEnabled(false);
    // Only the profile that becomes checked is reported. A refused teacher password checks the
    // pupil option again, which re-enters ChoixProfil with 0.
    connect(groupeProfil, &QButtonGroup::idToggled, this, [this](int id, bool coche) {
        if (coche) ChoixProfil(id);
    });

    Coche_Bilan = new QCheckBox(QStringLiteral("Comptabiliser les bilans"), this);
    Nomme(Coche_Bilan, QStringLiteral("Coche_Bilan"), QStringLiteral("Comptabiliser les bilans"));
    PlaceTw(Coche_Bilan, xc, 2700, 3700, 360);
    Coche_Auteur = new QCheckBox(QStringLiteral("Auteur"), this);
    Nomme(Coche_Auteur, QStringLiteral("Coche_Auteur"), QStringLiteral("Auteur"));
    Coche_Auteur->setToolTip(QStringLiteral("Les Auteurs peuvent accéder aux éditeurs et créer des exercices"));
    Coche_Auteur->setVisible(false);

    etiquette(QStringLiteral("Mot de passe (facultatif) :"), xe, 3300, 2300);
    QLineEdit *mp = Saisie_Champ[ChampMotPasse];
    mp->setVisible(true);
    mp->setAccessibleName(QStringLiteral("Mot de passe"));
    mp->setEchoMode(QLineEdit::Password);
    mp->setFont(Fn_Police(QStringLiteral("Arial"), 15.75, true));
    mp->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    PlaceTw(mp, xc, 3200, 3700, 480);
    etiquette(QStringLiteral("Confirmation :"), xe, 3860, 2300);
    Saisie_ConfirmationMotPasse = new QLineEdit(this);
    Nomme(Saisie_ConfirmationMotPasse, QStringLiteral("Saisie_ConfirmationMotPasse"), QStringLiteral("Confirmation"));
    Saisie_ConfirmationMotPasse->setEchoMode(QLineEdit::Password);
    Saisie_ConfirmationMotPasse->setFont(Fn_Police(QStringLiteral("Arial"), 15.75, true));
    Saisie_ConfirmationMotPasse->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    PlaceTw(Saisie_ConfirmationMotPasse, xc, 3760, 3700, 480);

    Btn_Aide = CreeBouton(this, QStringLiteral("Btn_Aide"), QStringLiteral("Aide"), QStringLiteral("Btn_Aide"));
    Btn_Annuler =
        CreeBouton(this, QStringLiteral("Btn_Annuler"), QStringLiteral("&Annuler"), QStringLiteral("Btn_Annuler"));
    Btn_MembreSauver = CreeBouton(this, QStringLiteral("Btn_MembreSauver"), QStringLiteral("Enregistrer"),
                                  QStringLiteral("Btn_Valider"));
    Btn_MembreSauver->setDefault(true);
    PlaceTw(Btn_Aide, 240, 4800, 1900, 900);
    PlaceTw(Btn_Annuler, 2340, 4800, 1900, 900);
    PlaceTw(Btn_MembreSauver, 4440, 4800, 1900, 900);
    connect(Btn_Aide, &QPushButton::clicked, this, [] { OuvreDocument(Ch_FichierAide + QStringLiteral("#util")); });
    connect(Btn_Annuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_MembreSauver, &QPushButton::clicked, this, &Saisie_Utilisateur::Sauve);
    // Tab follows the form from top to bottom (the record's fields were made first).
    const QList<QWidget *> ordre{Saisie_Champ[ChampNom],
                                 Saisie_Champ[ChampPrenom],
                                 Option_Sexe[0],
                                 Option_Sexe[1],
                                 liste_JourNaiss,
                                 Liste_MoisNaiss,
                                 Liste_AnneeNaiss,
                                 Option_Profil[0],
                                 Option_Profil[1],
                                 Option_Profil[2],
                                 Coche_Bilan,
                                 Coche_Auteur,
                                 Saisie_Champ[ChampMotPasse],
                                 Saisie_ConfirmationMotPasse,
                                 Btn_Aide,
                                 Btn_Annuler,
                                 Btn_MembreSauver};
    // Each widget is chained to the next one in the list, from Nom down to Enregistrer.
    for (qsizetype i = 1; i < ordre.size(); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);

    HabilleFenetre(this);
    Remplis_ListeDates();
    // Remplis_ListeDates has to run first, because InitialiseZones selects default dates by their
    // text in those lists.
    InitialiseZones();
    if (parent) move(parent->geometry().center() - rect().center());
}

void Saisie_Utilisateur::Ouvre(const QString &chemin)
{
    m_chemin = chemin;
    if (!chemin.isEmpty()) {
        // Loading sets the profile by code, so the flag stops the generic teacher password prompt.
        m_chargement = true;
        ChargeFiche(m_chemin);
        m_chargement = false;
    } else {
        // For a new member the logins and identifiers already in the members folder are collected
        // so Sauve can make new ones. The creation date is stamped as yyyy-MM-dd.
        ChargeIdentifiants(Chemins().dossierMembres, Liste_loggins, Liste_Identifiants);
        Saisie_Champ[ChampDateCreation]->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }
    // The save button is re-evaluated because loading may have filled the name fields.
    TesteBoutons();
    NommeAccessibles(this);
}

void Saisie_Utilisateur::Remplis_ListeDates()
{
    liste_JourNaiss->clear();
    Liste_MoisNaiss->clear();
    Liste_AnneeNaiss->clear();
    for (int j = 1; j <= 31; ++j)
        liste_JourNaiss->addItem(QStringLiteral("%1").arg(j, 2, 10, QLatin1Char('0')));
    for (int m = 1; m <= 12; ++m)
        Liste_MoisNaiss->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    const int annee = QDate::currentDate().year();
    // The list holds 121 years, newest first. For a current year Y it runs from Y down to Y−120.
    for (int a = annee; a >= annee - 120; --a)
        Liste_AnneeNaiss->addItem(QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0')));
}

void Saisie_Utilisateur::InitialiseZones()
{
    Liste_Identifiants.clear();
    for (QLineEdit *c : Saisie_Champ)
        c->clear();
    choisit(liste_JourNaiss, QStringLiteral("01"));
    choisit(Liste_MoisNaiss, QStringLiteral("01"));
    // The default birth year is six years before the current one, which always lies inside the
    // year list.
    choisit(Liste_AnneeNaiss, QString::number(QDate::currentDate().year() - 6));
    Option_Sexe[0]->setChecked(true);
    const bool chargement = m_chargement;
    // The flag is saved and restored around the change, so a call made during loading keeps its
    // own setting.
    m_chargement = true; // back to the default profile without asking anything
    Option_Profil[0]->setChecked(true);
    m_chargement = chargement;
    Coche_Auteur->setChecked(false);
    Coche_Bilan->setChecked(true);
    Saisie_ConfirmationMotPasse->clear();
}

void Saisie_Utilisateur::ChargeFiche(const QString &chemin)
{
    // The box starts unchecked, so a record without a comptabiliseBilan element loads with bilans
    // not counted, unlike the checked new-member default.
    Coche_Bilan->setChecked(false);
    const ContenuMembre c = Fn_LitMembre(chemin);
    // An unreadable file returns silently and leaves the defaults. A record with another root is
    // refused with a warning.
    if (c.etat == LectureMembre::Illisible) return;
    if (c.etat == LectureMembre::AutreRacine) {
        MessageAttention(windowTitle(), QStringLiteral("Cette fiche ne peut pas être importée !"));
        return;
    }
    for (const auto &[nom, texte] : c.elements) {
        for (int i = 0; i < kNbChamps; ++i)
            if (nom == QLatin1String(kTagsChamps[i])) Saisie_Champ[i]->setText(texte);
        bool ok = false;
        const int v = texte.toInt(&ok);
        // codeSexe 1 and 2 map to M and F, and codeProfil 1 to 3 map to pupil, teacher and admin.
        // Values that are out of range or not numeric are ignored.
        if (nom == QLatin1String("codeSexe") && ok && v >= 1 && v <= 2)
            Option_Sexe[v - 1]->setChecked(true);
        else if (nom == QLatin1String("codeProfil") && ok && v >= 1 && v <= 3)
            Option_Profil[v - 1]->setChecked(true);
        else if (nom == QLatin1String("codeAuteur"))
            Coche_Auteur->setChecked(ok && v != 0);
        else if (nom == QLatin1String("comptabiliseBilan"))
            Coche_Bilan->setChecked(ok && v != 0);
        else if (nom == QLatin1String("dateNaissance")) {
            // A part outside its list keeps the list's new-member value.
            choisit(Liste_AnneeNaiss, texte.left(4));
            // The stored date is read as yyyy-MM-dd: the first four characters, the two from index
            // 5, and the last two.
            choisit(Liste_MoisNaiss, texte.mid(5, 2));
            choisit(liste_JourNaiss, texte.right(2));
        }
    }
    QLineEdit *mp = Saisie_Champ[ChampMotPasse];
    if (!mp->text().isEmpty()) {
        // The stored password is decrypted for display and copied into the confirmation, so saving
        // an unchanged record passes the match check in Sauve.
        mp->setText(Fn_Decrypte(mp->text(), CleCryptage));
        Saisie_ConfirmationMotPasse->setText(mp->text());
    }
}

void Saisie_Utilisateur::TesteBoutons()
{
    // Saving needs a name and a first name that are not blank once trimmed.
    Btn_MembreSauver->setEnabled(!Saisie_Champ[ChampNom]->text().trimmed().isEmpty() &&
                                 !Saisie_Champ[ChampPrenom]->text().trimmed().isEmpty());
}

void Saisie_Utilisateur::ChoixProfil(int indice)
{
    if (indice == 0) {
        Coche_Bilan->setEnabled(true);
        return;
    }
    Coche_Bilan->setEnabled(false);
    // Any non-pupil profile turns off bilan counting and locks the box. Choosing pupil again
    // enables it but does not re-check it.
    Coche_Bilan->setChecked(false);
    if (m_chargement) return;
    const QString reponse = Fn_DemandeMotPasse(QStringLiteral("Mot de passe Enseignant Générique"), this);
    // A wrong password or a cancel (empty answer) puts the member back to pupil.
    if (!Fn_EstMotPasseGenerique(reponse)) Option_Profil[0]->setChecked(true);
}

FicheMembre Saisie_Utilisateur::Fn_Fiche() const
{
    FicheMembre f;
    for (int i = 0; i < kNbChamps; ++i)
        f.champs[i] = Saisie_Champ[i]->text();
    f.garcon = Option_Sexe[0]->isChecked();
    // The profile is written as 1 pupil, 2 teacher, 3 admin, the same numbering that ChargeFiche
    // reads from codeProfil.
    f.profil = Option_Profil[1]->isChecked() ? 2 : Option_Profil[2]->isChecked() ? 3 : 1;
    f.comptabilise = Coche_Bilan->isChecked();
    f.auteur = Coche_Auteur->isChecked();
    f.annee = Liste_AnneeNaiss->currentText();
    f.mois = Liste_MoisNaiss->currentText();
    f.jour = liste_JourNaiss->currentText();
    return f;
}

void Saisie_Utilisateur::Sauve()
{
    // The two entries are compared untrimmed, so a stray space in one of them is enough to refuse
    // the save.
    if (Saisie_ConfirmationMotPasse->text() != Saisie_Champ[ChampMotPasse]->text()) {
        MessageAttention(windowTitle(), QStringLiteral("La confirmation est différente du mot de passe !"));
        return;
    }
    // Any profile other than pupil needs a password that is not blank.
    if (!Option_Profil[0]->isChecked() && Saisie_Champ[ChampMotPasse]->text().trimmed().isEmpty()) {
        MessageAttention(windowTitle(), QStringLiteral("Un enseignant doit avoir un mot de passe :") + RetourLigne +
                                            QStringLiteral("sans lui, n'importe quel élève pourrait ouvrir sa fiche."));
        return;
    }
    // QDate rejects combinations the lists allow, such as day 31 of month 02. The message shows
    // the date as dd/MM/yyyy followed by a full stop.
    const QDate naissance(Liste_AnneeNaiss->currentText().toInt(), Liste_MoisNaiss->currentText().toInt(),
                          liste_JourNaiss->currentText().toInt());
    const QString date = liste_JourNaiss->currentText() + QLatin1Char('/') + Liste_MoisNaiss->currentText() +
                         QLatin1Char('/') + Liste_AnneeNaiss->currentText() + QLatin1Char('.');
    if (!naissance.isValid()) {
        MessageAttention(windowTitle(), QStringLiteral("Cette date de naissance n'existe pas : ") + date);
        return;
    }
    // a member born after today would be counted in a wrong age class
    if (naissance > QDate::currentDate()) {
        MessageAttention(windowTitle(), QStringLiteral("La date de naissance est après aujourd'hui : ") + date);
        return;
    }
    const QString nom = Saisie_Champ[ChampNom]->text();
    const QString prenom = Saisie_Champ[ChampPrenom]->text();
    if (const QString refus = Fn_RefusNomMembre(nom, prenom); !refus.isEmpty()) {
        MessageAttention(windowTitle(), refus);
        return;
    }
    // An existing record missing its login or identifier needs the identifiers in use, which Ouvre
    // only gathers for new members. The record's own file name is passed along.
    if (!m_chemin.isEmpty() &&
        (Saisie_Champ[ChampLoggin]->text().isEmpty() || Saisie_Champ[ChampIdentifiant]->text().isEmpty()))
        ChargeIdentifiants(Chemins().dossierMembres, Liste_loggins, Liste_Identifiants, Fn_NomFichier(m_chemin));
    if (Saisie_Champ[ChampLoggin]->text().isEmpty())
        Saisie_Champ[ChampLoggin]->setText(Fn_NouveauLoggin(nom, prenom, Liste_loggins));
    if (Saisie_Champ[ChampIdentifiant]->text().isEmpty())
        Saisie_Champ[ChampIdentifiant]->setText(Fn_NouvelIdentifiant(nom, prenom, Liste_Identifiants));
    QString chemin = m_chemin;
    // A new member's file goes into the members folder, named from the name, first name and
    // identifier just settled.
    if (chemin.isEmpty())
        chemin = Chemins().dossierMembres + Fn_NomFichierMembre(nom, prenom, Saisie_Champ[ChampIdentifiant]->text());
    // On failure the dialog stays open and m_chemin keeps its previous value.
    if (!Enregistrer(chemin, Fn_Fiche())) {
        MessageErreur(windowTitle(), QStringLiteral("La fiche n'a pas pu être enregistrée :") + RetourLigne + chemin);
        return;
    }
    // The saved path is kept, so after a first save of a new member the dialog refers to the
    // written file.
    m_chemin = chemin;
    accept();
}

#include "moc_SaisieUtilisateur.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
