#pragma once
// The update download: the packages of the maker's server not yet received,
// taken by name prefix, each one received, checked against the publisher's
// signed manifest, unpacked and installed by its script.
#include "main_program/web/Deroulement.h"
#include "main_program/web/Manifeste.h"
#include "main_program/web/ReglagesWeb.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

class SessionFtp;

inline const QString kFichierEtatMaj = QStringLiteral("MAJ_Liste.dat");
inline const QString kFiltreMaj = QStringLiteral("0-0000-0000-0000-PROG");

struct ParametresImport {
    QString hote, utilisateur, motPasse, dossier, cible, filtre, fichierEtat;
};
// The parameters as the window receives them (a script text) and reads them back.
QString Fn_ScriptImport(const ParametresImport &p);
ParametresImport Fn_LitParametresImport(const QString &script);

// Characters 33 to 36 of a remote name: its expiry day, "0000" for none.
QString Fn_PeremptionNom(const QString &nom);
// A day number as four upper-case hexadecimal digits.
QString Fn_JourHexa(const QDateTime &moment);
// The state file's entries kept at `maintenant`: no expiry, or expiry later
// than 60 days ago.
QStringList Fn_EtatConserve(const QStringList &recus, const QDateTime &maintenant);
QStringList Fn_LitEtat(const QString &chemin);
bool EcritEtat(const QString &chemin, const QStringList &recus);

// What the window sees of a transfer: the file and its bytes; false to stop.
using SuiviFichier = std::function<bool(const QString &nom, qint64 fait, qint64 total)>;

class Telechargement
{
public:
    Telechargement(const ParametresImport &p, Deroulement &journal);
    // The whole run; true when everything went well. `tampon` is the scratch folder.
    bool Execute(SessionFtp &ftp, const QString &tampon, const QDateTime &maintenant = QDateTime::currentDateTime());

    SuiviFichier suivi;
    bool Annule() const { return m_annule; }
    // The installation's rules, read from its settings when made.
    ReglagesMaj reglages;

private:
    // "" when the manifest is signed by a publisher key; else why nothing is taken.
    QString chargeManifeste(SessionFtp &ftp, QList<EntreeManifeste> &manifeste);

    ParametresImport m_p;
    Deroulement &m_journal;
    bool m_annule = false;
};
