#pragma once
// Installation scripts of the update packages: each line of
// "Script_Installation.txt" sets the root folder, installs a file of the
// package or deletes an installed one; what is done goes into the history.
//
// A package is installed as a whole. Its lines are first read into a plan;
// every new file is then written beside its target under a staging name
// (".<name>.lxmaj-neuf", with its mode set: 0755 for a program, 0644 for
// anything else); a journal in the update folder then marks the switch, and
// the staged files are renamed over their targets. A kill before the switch
// leaves the old files, a kill after it the new ones: the journal is finished
// (or the staged files removed) before the next update and at the next start
// of the main program.
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

inline const QString kScriptInstallation = QStringLiteral("Script_Installation.txt");
inline const QString kJournalInstallation = QStringLiteral("MAJ_EnCours.dat"); // in Chemins().dossierMaj

class Installateur
{
public:
    // The root starts at the program folder and keeps its last value from
    // one line, and one package, to the next.
    explicit Installateur(const QDateTime &maintenant = QDateTime::currentDateTime());

    // Installs the scratch folder's script as one whole, when there is one;
    // the history then gets a closing line. False when there was no script.
    bool ExecuteScript(const QString &tampon);
    // Why the last script could not be installed ("" when it was): nothing
    // it named was changed.
    const QString &Echec() const { return m_echec; }

    const QString &Racine() const { return m_racine; }
    const QString &Historique() const { return m_historique; }
    // A line of the history, line end added.
    void Note(const QString &texte);

    // Called after every step that changes the disk (tests stop the process there).
    std::function<void()> etape;

private:
    struct Operation {
        QString source; // file of the package; "" for a deletion
        QString cible;
        QString racine;
    };
    void planifieLigne(const QString &ligne, const QString &tampon);
    void ligneRacine(const QString &script);
    void ligneFichier(const QString &script, const QString &tampon);
    void ligneSuppression(const QString &script);
    void ajoute(const Operation &op);
    QString installe();
    void refuse(const QString &cle, const QString &valeur);
    void signaleEtape();

    QDateTime m_maintenant;
    QString m_racine, m_historique, m_echec;
    QList<Operation> m_plan;
};

// Finishes an installation cut off after its switch, or removes the staged
// files of one cut off before it. True when there was one.
bool ReprendInstallationInterrompue();

// A file installed by an update is a program (mode 0755) when it lies in the
// program folder and begins as the system's programs do ("\x7fELF" or "#!").
bool Fn_EstProgramme(const QString &cible, const QByteArray &debut);

// Appends the history text of a run to "MAJ_Historique_<year>.txt" in the folder.
bool AjouteHistorique(const QString &dossier, const QString &texte,
                      const QDateTime &maintenant = QDateTime::currentDateTime());
QString Fn_FichierHistorique(const QString &dossier, const QDateTime &maintenant);
