/*
 * Keeps a transfer's log as one growing text and pushes the whole text to a listener after every
 * edit. Ajoute appends a line, TermineLigne closes a pending "..." line, and both end in signale.
 * The free functions format numbers and sizes for the log, and Fn_OuvreSessionJournal opens, logs
 * in and enters a folder on an FTP session, writing each outcome into the log.
 */
#include "main_program/web/Deroulement.h"

#include "main_program/web/Ftp.h"
#include "common/ui/GlobalLexorama.h"

void Deroulement::Ajoute(const QString &message)
{
    // The separator goes only before a message that follows existing text, so the log never starts
    // with an empty line.
    if (!m_texte.isEmpty()) m_texte += RetourLigne;
    m_texte += message;
    signale();
}

void Deroulement::TermineLigne(const QString &fin)
{
    // Searching from the end finds the most recent pending line. Example: "Envoi de a.txt ( 5
    // Koctets)... Patientez" plus "... Réussi ;" becomes "Envoi de a.txt ( 5 Koctets)... Réussi
    // ;". With no "..." in the text, `fin` is just appended.
    const qsizetype p = m_texte.lastIndexOf(QStringLiteral("..."));
    if (p >= 0) m_texte.truncate(p);
    m_texte += fin;
    signale();
}

void Deroulement::signale()
{
    // With no listener set, the text is still kept.
    if (change) change(m_texte);
}

QString Fn_NombreJournal(qint64 n) { return QLatin1Char(' ') + QString::number(n); }

// Examples: 0 and 999 bytes both give 1, and 2500 gives 3, so a size is never logged as 0.
qint64 Fn_Koctets(qint64 octets) { return 1 + octets / 1000; }

void Fn_JournalExplication(Deroulement &journal, int erreur)
{
    const QString e = Fn_ExplicationErreurFtp(erreur);
    // An empty explanation writes no line.
    if (!e.isEmpty()) journal.Ajoute(QStringLiteral("> ") + e);
}

bool Fn_OuvreSessionJournal(SessionFtp &ftp, const QString &hote, const QString &utilisateur, const QString &motPasse,
                            const QString &dossier, const QString &entree, Deroulement &journal, int *erreur)
{
    int local = 0;
    // `err` refers to the caller's integer when one is given, otherwise to a local, so each step
    // below writes to a single place.
    int &err = erreur ? *erreur : local;
    journal.Ajoute(QStringLiteral("> Ouverture de transfert FTP ;"));
    err = ftp.Ouvre();
    if (err != 0) {
        journal.Ajoute(QStringLiteral("> Problème d'ouverture de session Internet. Erreur : ") + Fn_NombreJournal(err));
        return false;
    }
    if ((err = ftp.Connecte(hote, utilisateur, motPasse)) != 0) {
        journal.Ajoute(QStringLiteral("> Problème de connexion. Erreur : ") + Fn_NombreJournal(err));
        Fn_JournalExplication(journal, err);
        return false;
    }
    journal.Ajoute(QStringLiteral("> Connexion établie avec le serveur ;"));
    // With no folder, the `entree` line is not written.
    if (dossier.isEmpty()) return true;
    if ((err = ftp.ChangeDossier(dossier)) != 0) {
        journal.Ajoute(QStringLiteral("> Problème d'accès au dossier. Erreur : ") + Fn_NombreJournal(err));
        Fn_JournalExplication(journal, err);
        return false;
    }
    journal.Ajoute(entree);
    return true;
}
