#pragma once
// The home of the viewer without its window: the handoff file, the profiles,
// the member list, what the buttons allow, the period and age tolerance steps,
// and the year reset.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLockFile;

// "2"/"ENS" give ENS, "3"/"ADM" give ADM, anything else ELV.
QString Fn_NormaliseProfil(const QString &profil);

struct Passation {
    bool lue = false;
    QString identifiant, nom, profil; // nom: "NOM Prénom"
};
// Reads the handoff file then deletes it; nothing read when it does not exist.
Passation Fn_LitPassation(const QString &chemin);

// A line of the member list: name part of exactly 30 characters, then the file.
QString Fn_LigneMembre(const QString &nomPrenom, const QString &fichier);
QString Fn_FichierDeLigne(const QString &ligne); // from character 31
// Every "*.xml" member file of the folder as a list line, sorted.
QStringList Fn_ListeMembres(const QString &dossier);
// The first line whose name part is the member's name (30 characters, blanks
// around removed); -1 when none.
int Fn_ChercheMembre(const QStringList &lignes, const QString &nom);

struct IdentiteMembre {
    bool lisible = false, membre = false;
    QString nomFamille, prenom, identifiant, dateNaissance, sexe, profil;
    QString nom() const { return nomFamille + QLatin1Char(' ') + prenom; }
    // "Nom et prénom : …" CR LF "Date de naissance : …" CR LF "Statut : …   Sexe : …"
    QString identite() const;
};
IdentiteMembre Fn_LitFicheMembre(const QString &chemin);
QString Fn_IdentiteDepart(const QString &nom, const QString &profil);

// Which controls the profile and the member's files allow.
struct EtatBoutons {
    bool liste = false, bilan = false, journal = false, histogramme = false, statExo = false, comparatif = false,
         age = false, suppression = false;
    // The parts shown at all: a profile sees only what it may use.
    bool statExoVu = false, comparatifVu = false, suppressionVu = false;
};
EtatBoutons Fn_Testeboutons(const QString &profil, bool droitConsulter, bool droitGerer, bool bilanExiste,
                            bool journalExiste);
// The same with the rights of the rights file (none for an empty profile).
EtatBoutons Fn_TesteboutonsDroits(const QString &profil, bool bilanExiste, bool journalExiste);

// Age tolerance steps: +3 months; −3 months only while above 1.
int Fn_AgePlus(int mois);
int Fn_AgeMoins(int mois);
QString Fn_TexteAge(int mois); // one blank before a number not below 0

// Year reset: the files of the results folder to delete (the three per-member
// kinds when the establishment's statistics are kept, every file otherwise;
// never hidden files nor the establishment's lock), in listing order.
QStringList Fn_FichiersRemiseAZero(const QString &dossierBilans, bool conserverStatistiques);
struct BilanRemise {
    bool verrou = false; // the establishment's lock could be had
    QStringList supprimes, echecs;
};
// Deletes them, last first, holding the establishment's lock so that no
// workstation stores a result meanwhile. `pendant` is called while the lock is held.
// `prendVerrou` takes the lock (a window passes its own, which waits visibly and
// says why it failed); by default it is taken in `dossierBilans` without a word.
BilanRemise Fn_RemiseAZero(const QString &dossierBilans, bool conserverStatistiques,
                           const std::function<void()> &pendant = {},
                           const std::function<std::unique_ptr<QLockFile>()> &prendVerrou = {});
