/*
 * Writes and reads the parameter script of a statistics upload, and runs the upload over an FTP
 * session. The script is key lines with values, and the sources are numbered from 001. Execute
 * opens the session through Fn_OuvreSessionJournal. When a filter is set, it lists the matching
 * remote files and deletes the expired ones. It then sends each source under its file name,
 * logging each step in the shared Deroulement and reporting progress through suivi. Once suivi
 * refuses, no further file is started.
 */
#include "main_program/web/Envoi.h"

#include "common/core/Dates.h"
#include "common/core/FicGestion.h"
#include "main_program/web/Ftp.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/ProceduresBase.h"
#include "common/core/Script.h"

#include <QFileInfo>

namespace
{
// Example: 7 gives "[CHFICHIER_SOURCE_007]". Three zero-padded digits cover the 999 keys that
// Fn_LitParametresExport tries.
QString cleSource(int n) { return QStringLiteral("[CHFICHIER_SOURCE_%1]").arg(n, 3, 10, QLatin1Char('0')); }
}

QString Fn_ScriptExport(const ParametresExport &p)
{
    const QString n = RetourLigne;
    QString s = QStringLiteral("[HOTE]") + Fn_ValeurLigne(p.hote) + n + QStringLiteral("[UTILISATEUR]") +
                Fn_ValeurLigne(p.utilisateur) + n + QStringLiteral("[MOT_PASSE]") + Fn_ValeurLigne(p.motPasse) + n +
                QStringLiteral("[DOSSIER_W_DEPOT]") + Fn_ValeurLigne(p.dossier) + n + QStringLiteral("[FILTRE]") +
                Fn_ValeurLigne(p.filtre) + n;
    for (int i = 0; i < p.sources.size(); ++i)
        s += cleSource(i + 1) + Fn_ValeurLigne(p.sources[i]) + n;
    return s;
}

ParametresExport Fn_LitParametresExport(const QString &s)
{
    ParametresExport p;
    p.hote = Fn_LitValeur(QStringLiteral("[HOTE]"), s);
    p.utilisateur = Fn_LitValeur(QStringLiteral("[UTILISATEUR]"), s);
    p.motPasse = Fn_LitValeur(QStringLiteral("[MOT_PASSE]"), s);
    // Backslashes become slashes, so a folder written with Windows separators is used as a remote
    // path.
    p.dossier = Fn_LitValeur(QStringLiteral("[DOSSIER_W_DEPOT]"), s).replace(QLatin1Char('\\'), QLatin1Char('/'));
    p.filtre = Fn_LitValeur(QStringLiteral("[FILTRE]"), s);
    for (int i = 1; i <= 999; ++i) {
        const QString source = Fn_LitValeur(cleSource(i), s);
        // Reading stops at the first missing or empty number, so a gap hides every later source.
        if (source.isEmpty()) break;
        p.sources << source;
    }
    return p;
}

bool Fn_NomPerime(const QString &nom, const QDateTime &maintenant)
{
    const QString p = Fn_PeremptionNom(nom);
    // Names of 36 characters or fewer never count as expired, and "0000" marks a name with no
    // expiry. Otherwise the name's day code is compared with today's as strings.
    return nom.size() > 36 && p != QStringLiteral("0000") && p < Fn_JourHexa(maintenant);
}

QString Fn_NomEnvoi(const QString &etablissement, const QDateTime &maintenant, quint16 hasard)
{
    // Example for establishment "AB1234" and hasard 0x2A: "G-1234-BILA-", then the day number in
    // upper-case hex, then "-002A-0000.txt".
    return QStringLiteral("G-") + etablissement.mid(2) + QStringLiteral("-BILA-") +
           QString::number(Fn_JourSerie(maintenant), 16).toUpper() + QLatin1Char('-') +
           QString::number(hasard, 16).toUpper().rightJustified(4, QLatin1Char('0')) + QStringLiteral("-0000.txt");
}

QString Fn_TextePeremption(const QString &nom, const QDateTime &maintenant)
{
    const QString p = Fn_PeremptionNom(nom);
    if (p == QStringLiteral("0000")) return QString();
    bool ok = false;
    // The code is read as hex. Example: "0A2F" gives 2607, and with Fn_JourSerie at 2600 the label
    // says 7 days. An unreadable code gives no label.
    const qint64 jour = p.toLongLong(&ok, 16);
    if (!ok) return QString();
    return QStringLiteral("Le fichier sera disponible pendant") + Fn_NombreJournal(jour - Fn_JourSerie(maintenant)) +
           QStringLiteral(" jours sur le serveur");
}

// securite is read once here, and as a public field it can still be changed before Execute.
Envoi::Envoi(const ParametresExport &p, Deroulement &journal)
    : securite(Fn_LitReglagesMaj(Chemins()).securite), m_p(p), m_journal(journal)
{
}

bool Envoi::Execute(SessionFtp &ftp, const QDateTime &maintenant)
{
    QString nomEnCours;
    qint64 tailleEnCours = 0;
    // When the FTP layer reports no total, the local size of the file being sent is used instead.
    // Once suivi refuses, m_annule stays set and every later call refuses too.
    ftp.DefinitSuivi([this, &nomEnCours, &tailleEnCours](qint64 fait, qint64 total) {
        if (suivi && !suivi(nomEnCours, fait, total > 0 ? total : tailleEnCours)) m_annule = true;
        return !m_annule;
    });
    ftp.DefinitSecurite(securite);

    // On failure the log already holds the reason, and everything below is skipped except closing.
    bool succes = Fn_OuvreSessionJournal(ftp, m_p.hote, m_p.utilisateur, m_p.motPasse, m_p.dossier,
                                         QStringLiteral("> Analyse du dossier de destination ;"), m_journal);
    if (succes) {
        int err = 0;
        if (!m_p.filtre.trimmed().isEmpty()) {
            QList<FichierDistant> distants;
            err = ftp.Liste(m_p.filtre, distants);
            m_journal.Ajoute(QStringLiteral("> Recherche des fichiers ayant dépassé la date de péremption ;"));
            // A listing error marks failure, but whatever names came back are still checked and
            // may be deleted. No file is sent afterwards.
            if (err != 0) {
                succes = false;
                m_journal.Ajoute(QStringLiteral("> Problème de lecture du dossier. Erreur : ") + Fn_NombreJournal(err));
            }
            QStringList perimes;
            for (const FichierDistant &f : distants)
                if (Fn_NomPerime(f.nom, maintenant)) perimes << f.nom;
            // "Nothing to delete" is written only when the listing succeeded.
            if (perimes.isEmpty() && err == 0) m_journal.Ajoute(QStringLiteral("> Pas de fichier à supprimer ;"));
            for (const QString &nom : perimes) {
                m_journal.Ajoute(QStringLiteral("> Suppression de ") + nom + QStringLiteral("... Patientez"));
                if (ftp.Supprime(nom) == 0) {
                    m_journal.TermineLigne(QStringLiteral("... Réussi ;"));
                } else {
                    // A failed step gets an extra line break, which sets it apart in the log.
                    m_journal.TermineLigne(QStringLiteral("... Echec ;") + RetourLigne);
                    succes = false;
                }
            }
        }
        // Any listing or deletion failure prevents every upload.
        if (succes) {
            for (const QString &source : m_p.sources) {
                // Cancellation is checked before each file. A send that fails after a cancel is
                // logged as "Annulé", without the error explanation.
                if (m_annule) break;
                const QString nom = Fn_NomFichier(source);
                if (peremption) peremption(Fn_TextePeremption(nom, maintenant));
                nomEnCours = nom;
                // This size serves both the log line and the progress total.
                tailleEnCours = QFileInfo(source).size();
                m_journal.Ajoute(QStringLiteral("> Envoi de ") + nom + QStringLiteral(" (") +
                                 Fn_NombreJournal(Fn_Koctets(tailleEnCours)) +
                                 QStringLiteral(" Koctets)... Patientez"));
                const int err = ftp.Envoie(source, nom);
                if (err == 0) {
                    m_journal.TermineLigne(QStringLiteral("... Réussi ;"));
                } else {
                    succes = false;
                    m_journal.TermineLigne(m_annule ? QStringLiteral("... Annulé ;")
                                                    : QStringLiteral("... Echec ;") + RetourLigne);
                    if (!m_annule) Fn_JournalExplication(m_journal, err);
                }
            }
        }
    }
    // Closing runs on every path, and the callback is cleared so the session no longer refers to
    // this call's locals.
    ftp.Ferme();
    ftp.DefinitSuivi({});
    return succes;
}
