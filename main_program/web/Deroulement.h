#pragma once
// The running log of a transfer window: each message on a new line; a line
// whose outcome comes later ends with "..." and gets its ending replaced.
#include <QString>
#include <functional>

class SessionFtp;

class Deroulement
{
public:
    // Told after every change (the window shows the text and scrolls).
    std::function<void(const QString &texte)> change;

    void Ajoute(const QString &message);
    // Replaces the text from the last "..." on by `fin`.
    void TermineLigne(const QString &fin);
    const QString &Texte() const { return m_texte; }

private:
    void signale();
    QString m_texte;
};

// A number as the logs write it: one leading blank.
QString Fn_NombreJournal(qint64 n);
// Size in kilobytes as the logs count it: 1 + bytes / 1000, rounded down.
qint64 Fn_Koctets(qint64 octets);

// After a log line with an error number: what it means, for a teacher.
void Fn_JournalExplication(Deroulement &journal, int erreur);

// Opens the FTP session, logs in and enters `dossier` when one is given,
// writing each step in `journal`; `entree` is the line written once in the
// folder. True when the session is ready for the transfer; otherwise
// `erreur` gets the error number.
bool Fn_OuvreSessionJournal(SessionFtp &ftp, const QString &hote, const QString &utilisateur, const QString &motPasse,
                            const QString &dossier, const QString &entree, Deroulement &journal, int *erreur = nullptr);
