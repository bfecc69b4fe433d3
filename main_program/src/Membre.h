#pragma once
// Member records: one XML file per member in the members folder, the
// entries of the member list, the login state read from a record, and the
// making of logins and identifiers.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>

// Fields of a member record, as the member form holds them. The fourteen
// text fields are indexed like the form's Saisie_Champ boxes; each one is
// named after its XML element.
inline constexpr int kNbChamps = 14;
extern const std::array<const char *, kNbChamps> kTagsChamps;
enum IndiceChamp {
    ChampNom = 0,
    ChampPrenom = 1,
    ChampLoggin = 2,
    ChampCourriel = 3,
    ChampPhoto = 4,
    ChampMotPasse = 5,
    ChampIdentifiant = 6,
    ChampDateCreation = 7,
};
// Order of the text elements in a saved record.
extern const std::array<int, kNbChamps> kOrdreChamps;

struct FicheMembre {
    std::array<QString, kNbChamps> champs; // the password in clear
    bool garcon = true;
    int profil = 1; // 1 pupil, 2 teacher, 3 administrator
    bool comptabilise = true;
    bool auteur = false;
    QString annee, mois, jour; // "yyyy", "mm", "dd"
};

// The record as bytes (declaration, root `membre`, elements in their order).
QByteArray Fn_XmlMembre(const FicheMembre &fiche, const QDate &exportation, const QString &cle);
// Writes the record atomically. False when it could not be written.
bool Enregistrer(const QString &chemin, const FicheMembre &fiche);

// A member file as read: it may not load, or have another root.
enum class LectureMembre { Illisible, AutreRacine, Membre };
struct ContenuMembre {
    LectureMembre etat = LectureMembre::Illisible;
    QList<QPair<QString, QString>> elements;  // children of `membre`, in file order
    QString valeur(const QString &nom) const; // text of the first such child, or ""
    bool contient(const QString &nom) const;
};
ContenuMembre Fn_LitMembre(const QString &chemin);

// Login state filled from a member file.
struct EtatMembre {
    QString NomMembre, PrenomMembre, DateNaissanceMembre, SexeMembre, IdentifiantMembre, MotPasseMembre, ProfilMembre;
    bool ComptabiliseBilan = false;
};
// Sets the fields whose element is present; false (nothing changed) when the
// file does not load or is not a member record.
bool ChargeMembre(const QString &chemin, EtatMembre &etat);
QString Fn_ExtraisMotPasse(const QString &chemin);
// The record gives the teacher or administrator profile.
bool Fn_ProfilGestion(const QString &chemin);

// Entries of the member list: the name on 20 characters, then the file name.
inline constexpr int kLargeurNomMembre = 20;
QString Fn_EntreeMembre(const QString &nom, const QString &prenom, const QString &fichier);
QString Fn_FichierDeEntree(const QString &entree); // characters from 21 on
QString Fn_NomDeEntree(const QString &entree);     // first 20, trimmed
// Sorted entries of every "Lx_*.xml" file of the folder.
QStringList Fn_ListeMembres(const QString &dossier);
// Order of the suite's sorted lists (ignoring case, then exact).
void TrieListe(QStringList &liste);

// Why a name and first name cannot be saved, in French ("" when they can): the
// signs that the result files take for a key or a line break ("[", "]", "¬").
QString Fn_RefusNomMembre(const QString &nom, const QString &prenom);

// File name of a new record: "Lx_" + name + "_" + first name + "_" + id + ".xml".
QString Fn_NomFichierMembre(const QString &nom, const QString &prenom, const QString &identifiant);
// The identifier a member file name carries (the 19 characters before ".xml"),
// "" when they are not an identifier.
QString Fn_IdentifiantDeChemin(const QString &chemin);

QString Fn_CalculeIdentifiant(const QString &nom, const QString &prenom,
                              const QDateTime &maintenant = QDateTime::currentDateTime());
QString Fn_NouvelIdentifiant(const QString &nom, const QString &prenom, const QStringList &utilises);
QString Fn_NouveauLoggin(const QString &nom, const QString &prenom, const QStringList &utilises);
// Logins and identifiers of every member record of the folder but `exclu`
// (the file name of a record being edited).
void ChargeIdentifiants(const QString &dossier, QStringList &loggins, QStringList &identifiants,
                        const QString &exclu = QString());

// Password rules of the login: a member's own password is compared exactly
// with the trimmed answer; the generic teacher password in any case.
bool Fn_EstMotPasseGenerique(const QString &reponse);
bool Fn_MotPasseAccepte(const QString &reponse, const QString &motPasse);
