#pragma once
// The statistics upload: files sent to the maker's server, after an optional
// clean-up of the remote files whose expiry day is past.
#include "main_program/web/Deroulement.h"
#include "main_program/web/Telechargement.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

struct ParametresExport {
    QString hote, utilisateur, motPasse, dossier, filtre;
    QStringList sources; // full local paths
};
QString Fn_ScriptExport(const ParametresExport &p);
ParametresExport Fn_LitParametresExport(const QString &script);

// A remote name of more than 36 characters whose expiry day is set and past.
bool Fn_NomPerime(const QString &nom, const QDateTime &maintenant);
// The upload name of the statistics: "G-" + establishment from its third
// character + "-BILA-" + day + "-" + four random digits + "-0000.txt".
QString Fn_NomEnvoi(const QString &etablissement, const QDateTime &maintenant, quint16 hasard);
// The label shown when a sent file expires; "" when it does not.
QString Fn_TextePeremption(const QString &nom, const QDateTime &maintenant);

class Envoi
{
public:
    Envoi(const ParametresExport &p, Deroulement &journal);
    bool Execute(SessionFtp &ftp, const QDateTime &maintenant = QDateTime::currentDateTime());

    SuiviFichier suivi;
    std::function<void(const QString &texte)> peremption; // "" hides it
    bool Annule() const { return m_annule; }
    // How the session protects itself, read from the installation's settings when made.
    SecuriteFtp securite;

private:
    ParametresExport m_p;
    Deroulement &m_journal;
    bool m_annule = false;
};
