#pragma once
// Installation scripts of the update packages: each line of
// "Script_Installation.txt" sets the root folder, installs a file of the
// package or deletes an installed one; what is done goes into the history.
#include <QDateTime>
#include <QString>

inline const QString kScriptInstallation = QStringLiteral("Script_Installation.txt");

class Installateur {
public:
    // The root starts at the program folder and keeps its last value from
    // one line, and one package, to the next.
    explicit Installateur(const QDateTime &maintenant = QDateTime::currentDateTime());

    // Carries out the scratch folder's script, when there is one; the history
    // then gets a closing line. False when there was no script.
    bool ExecuteScript(const QString &tampon);
    // One line of a script ("¬" standing for the line breaks).
    void ExecuteLigne(const QString &ligne, const QString &tampon);

    const QString &Racine() const { return m_racine; }
    const QString &Historique() const { return m_historique; }

private:
    void ligneRacine(const QString &script);
    void ligneFichier(const QString &script, const QString &tampon);
    void ligneSuppression(const QString &script);
    void refuse(const QString &cle, const QString &valeur);
    void note(const QString &texte);

    QDateTime m_maintenant;
    QString m_racine, m_historique;
};

// Appends the history text of a run to "MAJ_Historique_<year>.txt" in the folder.
bool AjouteHistorique(const QString &dossier, const QString &texte, const QDateTime &maintenant = QDateTime::currentDateTime());
QString Fn_FichierHistorique(const QString &dossier, const QDateTime &maintenant);
