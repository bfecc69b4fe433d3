/*
 * Downloads update packages from the FTP update folder and installs them. Execute opens the
 * session, lists the folder, and keeps the names that are not yet in the state file and that start
 * with one of the filter's "|"-separated prefixes. Only when something is left does it load and
 * verify the signed manifest through chargeManifeste. Each package must match its manifest entry
 * by name and size and stay within the per-file and per-run caps of reglages; it is received while
 * a SHA-256 of its bytes is built, unzipped into the scratch folder and handed to one
 * Installateur, whose script does the installing. Handled names are appended to the state file,
 * pruned by the 60-day expiry rule, and the Installateur's notes are appended to the history in
 * the target folder.
 */
#include "main_program/web/Telechargement.h"

#include "common/core/Cp1252.h"
#include "common/core/Dates.h"
#include "common/core/FicGestion.h"
#include "main_program/web/Ftp.h"
#include "common/ui/GlobalLexorama.h"
#include "main_program/web/Installation.h"
#include "common/ui/ProceduresBase.h"
#include "common/core/Script.h"
#include "common/core/Zip.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

QString Fn_ScriptImport(const ParametresImport &p)
{
    // Builds the bracketed key/value text that Fn_LitParametresImport reads back, so the keys must
    // stay identical on both sides; the first four are the same keys as in ReglagesWeb.h.
    const QString n = RetourLigne;
    return QStringLiteral("[HOTE]") + Fn_ValeurLigne(p.hote) + n + QStringLiteral("[UTILISATEUR]") +
           Fn_ValeurLigne(p.utilisateur) + n + QStringLiteral("[MOT_PASSE]") + Fn_ValeurLigne(p.motPasse) + n +
           QStringLiteral("[DOSSIER_R_MAJ]") + Fn_ValeurLigne(p.dossier) + n + QStringLiteral("[DOSSIER_CIBLE]") +
           Fn_ValeurLigne(p.cible) + n + QStringLiteral("[FILTRE]") + Fn_ValeurLigne(p.filtre) + n +
           QStringLiteral("[CHFICHIER_ETAT]") + Fn_ValeurLigne(p.fichierEtat) + n;
}

ParametresImport Fn_LitParametresImport(const QString &s)
{
    ParametresImport p;
    p.hote = Fn_LitValeur(QStringLiteral("[HOTE]"), s);
    p.utilisateur = Fn_LitValeur(QStringLiteral("[UTILISATEUR]"), s);
    p.motPasse = Fn_LitValeur(QStringLiteral("[MOT_PASSE]"), s);
    // Only the remote folder has its backslashes turned into slashes, so "maj\sous" reaches the
    // server as "maj/sous"; the target and state paths are kept as written.
    p.dossier = Fn_LitValeur(QStringLiteral("[DOSSIER_R_MAJ]"), s).replace(QLatin1Char('\\'), QLatin1Char('/'));
    p.cible = Fn_LitValeur(QStringLiteral("[DOSSIER_CIBLE]"), s);
    p.filtre = Fn_LitValeur(QStringLiteral("[FILTRE]"), s);
    p.fichierEtat = Fn_LitValeur(QStringLiteral("[CHFICHIER_ETAT]"), s);
    return p;
}

// Zero-based index 32 is the 33rd character: "0-0000-0000-0000-PROG-AAAA-0001-B4E5.zip" gives
// "B4E5". Shorter names give fewer than four characters, or none.
QString Fn_PeremptionNom(const QString &nom) { return nom.mid(32, 4); }

QString Fn_JourHexa(const QDateTime &moment)
{
    // The fixed width of four upper-case digits lets Fn_EtatConserve compare expiries as plain
    // strings; day 46369 gives "B521".
    return QString::number(Fn_JourSerie(moment), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QStringList Fn_EtatConserve(const QStringList &recus, const QDateTime &maintenant)
{
    // The limit is the day 60 days back: with maintenant on day B521 it is "B4E5".
    const QString limite = Fn_JourHexa(maintenant.addDays(-60));
    QStringList garde;
    for (const QString &nom : recus) {
        const QString p = Fn_PeremptionNom(nom);
        // String order equals numeric order only because both sides are four upper-case hex
        // digits; the comparison is strict, so an expiry of B4E5 is dropped and B4E6 kept.
        if (p == QStringLiteral("0000") || p > limite) garde << nom;
    }
    return garde;
}

QStringList Fn_LitEtat(const QString &chemin)
{
    QFile f(chemin);
    // An absent file, one over 16 MiB, or one that cannot be opened all read as an empty list,
    // which makes every remote package new again.
    if (!f.exists() || f.size() > 16LL * 1024 * 1024 || !Fn_OuvreSansLien(f, QIODevice::ReadOnly)) return {};
    QStringList l = Fn_LitLignesCp1252(f.readAll()).split(RetourLigne);
    // Empty lines, such as the one after the final line ending, are dropped so they never count as
    // a received name.
    l.removeAll(QString());
    return l;
}

bool EcritEtat(const QString &chemin, const QStringList &recus)
{
    QString texte;
    for (const QString &n : recus)
        texte += Fn_ValeurLigne(n) + RetourLigne;
    // Each name ends with RetourLigne, the separator Fn_LitEtat splits on; the text is
    // CP1252-encoded and written through Fn_EcritFichierAtomique.
    return Fn_EcritFichierAtomique(chemin, Cp1252::encode(texte));
}

// The update rules are read here, once, from the current Chemins(); a settings file written after
// construction is not seen by this object.
Telechargement::Telechargement(const ParametresImport &p, Deroulement &journal)
    : reglages(Fn_LitReglagesMaj(Chemins())), m_p(p), m_journal(journal)
{
}

QString Telechargement::chargeManifeste(SessionFtp &ftp, QList<EntreeManifeste> &manifeste)
{
    // The key is checked first, so without a publisher key nothing is read from the server.
    const QList<QByteArray> cles = Fn_ChargeClesPubliques(reglages.clesEditeur);
    if (cles.isEmpty())
        return QStringLiteral(
            "la clé de l'éditeur, qui permet de vérifier les mises à jour, manque dans l'installation");
    // Both files are read with size caps, and a non-zero result for either gives the same
    // absent-list reason.
    QByteArray texte, signature;
    if (ftp.Lit(kFichierManifeste, texte, kTailleMaxManifeste) != 0 ||
        ftp.Lit(kFichierSignature, signature, kTailleMaxSignature) != 0)
        return QStringLiteral("la liste signée des mises à jour est absente du serveur");
    // The signature is checked on the raw bytes before parsing, so Fn_LitManifeste only ever sees
    // signed text.
    if (!Fn_SignatureValide(texte, signature, cles))
        return QStringLiteral("la signature de la liste des mises à jour n'est pas celle de l'éditeur");
    QString raison;
    if (!Fn_LitManifeste(texte, manifeste, &raison))
        return QStringLiteral("la liste signée des mises à jour est mal formée (") + raison + QLatin1Char(')');
    return QString();
}

bool Telechargement::Execute(SessionFtp &ftp, const QString &tampon, const QDateTime &maintenant)
{
    QString nomEnCours;
    qint64 tailleEnCours = 0;
    // The callback reads nomEnCours and tailleEnCours by reference; they are set before each
    // transfer, and the callback is removed at the end of this call. When the session reports no
    // total, the listed size stands in: a 300000-byte package reports 300000.
    ftp.DefinitSuivi([this, &nomEnCours, &tailleEnCours](qint64 fait, qint64 total) {
        // A false answer from suivi sets m_annule for the rest of the run, and from then on the
        // callback itself answers false.
        if (suivi && !suivi(nomEnCours, fait, total > 0 ? total : tailleEnCours)) m_annule = true;
        return !m_annule;
    });
    // The security rules are handed over before Fn_OuvreSessionJournal opens the connection.
    ftp.DefinitSecurite(reglages.securite);
    // An installation cut off last time is settled before anything else.
    ReprendInstallationInterrompue();

    QStringList recus;
    // Without a state file, recus stays empty and every matching package counts as new.
    if (QFileInfo::exists(m_p.fichierEtat)) {
        m_journal.Ajoute(QStringLiteral("> Chargement de la liste des fichiers déjà reçus ;"));
        recus = Fn_LitEtat(m_p.fichierEtat);
    }
    // One Installateur gathers the notes of the whole run, including refusals and connection
    // failures, and installs every package with the same moment.
    Installateur installateur(maintenant);
    // A refused file: said in the log and kept in the history, not noted as
    // received (a good copy is taken next time).
    auto refuse = [&](const QString &nom, const QString &raison) {
        m_journal.TermineLigne(QStringLiteral("... Refusé"));
        m_journal.Ajoute(QStringLiteral("> Le fichier ") + nom + QStringLiteral(" est refusé : ") + raison +
                         QLatin1Char('.'));
        installateur.Note(QStringLiteral("> Fichier refusé : ") + nom + QStringLiteral(" : ") + raison);
    };

    int err = 0;
    bool succes = Fn_OuvreSessionJournal(ftp, m_p.hote, m_p.utilisateur, m_p.motPasse, m_p.dossier,
                                         QStringLiteral("> Entrée dans le dossier source ;"), m_journal, &err);
    // A failed connection leaves succes false and skips everything up to the closing of the
    // session; only the history note is written.
    if (!succes) {
        // Kept with the updates' history: why this run brought nothing.
        const QString e = Fn_ExplicationErreurFtp(err);
        // When Fn_ExplicationErreurFtp has no text for the code, the raw error number is noted
        // instead.
        installateur.Note(QStringLiteral("> Pas de mise à jour, connexion à ") + m_p.hote +
                          QStringLiteral(" impossible : ") +
                          (e.isEmpty() ? QStringLiteral("erreur") + Fn_NombreJournal(err) : e));
    }
    // Without the update folder, nothing is looked for elsewhere.
    if (succes) {
        m_journal.Ajoute(QStringLiteral("> Recherche des fichiers à télécharger ;"));
        QList<FichierDistant> distants;
        if ((err = ftp.Liste(QStringLiteral("*.*"), distants)) != 0) {
            succes = false;
            m_journal.Ajoute(QStringLiteral("> Problème de lecture du dossier. Erreur : ") + Fn_NombreJournal(err));
            Fn_JournalExplication(m_journal, err);
        }
        // Names already in recus are removed before the filter is applied.
        QList<FichierDistant> notes;
        for (const FichierDistant &f : distants)
            if (!recus.contains(f.nom)) notes << f;
        QList<FichierDistant> aPrendre;
        // The outer loop runs over prefixes, so aPrendre is grouped in prefix order, then in
        // listing order. Matching ignores case, so "0-0000-0000-0000-prog-..." passes kFiltreMaj.
        // An empty filter takes nothing.
        for (const QString &prefixe : m_p.filtre.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            for (const FichierDistant &f : notes)
                if (f.nom.startsWith(prefixe, Qt::CaseInsensitive)) aPrendre << f;

        QList<EntreeManifeste> manifeste;
        QString refusManifeste;
        // The manifest is fetched only when there is something to take, so a run with nothing new
        // needs neither the key nor the manifest.
        if (aPrendre.isEmpty()) {
            m_journal.Ajoute(QStringLiteral("> Aucun nouveau fichier à télécharger."));
        } else {
            m_journal.Ajoute(QStringLiteral("> Nombre de fichiers à télécharger :") +
                             Fn_NombreJournal(aPrendre.size()));
            refusManifeste = chargeManifeste(ftp, manifeste);
            // A refused manifest stops every download and leaves the state file untouched, because
            // the block below is skipped as well.
            if (!refusManifeste.isEmpty()) {
                succes = false;
                m_journal.Ajoute(QStringLiteral("> Aucune mise à jour n'est téléchargée : ") + refusManifeste +
                                 QLatin1Char('.'));
                installateur.Note(QStringLiteral("> Mises à jour refusées : ") + kFichierManifeste +
                                  QStringLiteral(" : ") + refusManifeste);
            }
        }
        if (!aPrendre.isEmpty() && refusManifeste.isEmpty()) {
            QStringList traites;
            QDir().mkpath(m_p.cible);
            // Only packages received whole and matching their signature are added, so refused or
            // failed packages do not use up the per-run cap.
            qint64 total = 0;
            for (const FichierDistant &f : aPrendre) {
                if (m_annule) break;
                m_journal.Ajoute(QStringLiteral("> Réception de ") + f.nom + QStringLiteral(" (") +
                                 Fn_NombreJournal(Fn_Koctets(f.taille)) + QStringLiteral(" Koctets) ... en cours"));
                // e points into manifeste, which is not changed during the loop, so it stays valid
                // for the lambdas below.
                const EntreeManifeste *e = Fn_EntreeManifeste(manifeste, f.nom);
                QString raison;
                // The checks run in this order: listed, listed size equal to the signed size,
                // per-file cap, per-run cap. With maxTotal at 2 MiB and two signed packages of
                // about 1.5 MiB, the first passes with total 0 and the second fails because 1.5 +
                // 1.5 > 2.
                if (!e)
                    raison = QStringLiteral("il ne figure pas dans la liste signée des mises à jour");
                else if (f.taille != e->taille)
                    raison = QStringLiteral("sa taille sur le serveur n'est pas celle de la liste signée");
                else if (e->taille > reglages.maxFichier)
                    raison = QStringLiteral("il dépasse la taille permise pour un fichier de mise à jour");
                else if (total + e->taille > reglages.maxTotal)
                    raison = QStringLiteral("il dépasse la taille permise pour l'ensemble d'une mise à jour");
                // One refusal marks the run failed, while the remaining packages are still tried.
                if (!raison.isEmpty()) {
                    succes = false;
                    refuse(f.nom, raison);
                    continue;
                }
                // Set just before the transfer so that progress calls name the right file.
                nomEnCours = f.nom;
                tailleEnCours = f.taille;
                // cible is joined without a separator, so it must end with one.
                const QString local = m_p.cible + f.nom;
                // Kept only when its bytes are those the publisher signed.
                QCryptographicHash empreinte(QCryptographicHash::Sha256);
                ControleReception controle;
                // The transfer is capped at the signed size and every chunk feeds the hash;
                // accepte compares the final SHA-256 with the manifest's.
                controle.tailleMax = e->taille;
                controle.octets = [&empreinte](const char *d, qint64 n) { empreinte.addData(QByteArrayView(d, n)); };
                controle.accepte = [&empreinte, e] { return empreinte.result() == e->sha256; };
                err = ftp.Telecharge(f.nom, local, e->taille, controle);
                // A cancelled package is neither refused nor added to traites, and the loop ends
                // at once.
                if (m_annule) {
                    // Not received: it is asked for again next time.
                    succes = false;
                    m_journal.TermineLigne(QStringLiteral("... Annulé"));
                    break;
                }
                // These two errors come from the checks set in controle and are reported as
                // refusals, so the package is fetched again next time.
                if (err == kErreurContenuRefuse || err == kErreurTropGros) {
                    succes = false;
                    refuse(f.nom,
                           err == kErreurTropGros
                               ? QStringLiteral("il est plus gros que ne le dit la liste signée")
                               : QStringLiteral(
                                     "son contenu n'est pas celui que l'éditeur a signé (fichier modifié ou abîmé)"));
                    continue;
                }
                // Every other outcome counts as handled: from here on, even a failed transfer is
                // written to the state file and not retried.
                traites << f.nom;
                if (err != 0) {
                    succes = false;
                    m_journal.TermineLigne(QStringLiteral("... Echec"));
                    m_journal.Ajoute(QStringLiteral("Interruption du transfert."));
                    continue;
                }
                // Counted against maxTotal only after a good reception.
                total += e->taille;
                m_journal.TermineLigne(QStringLiteral("... Réussi"));
                m_journal.Ajoute(QStringLiteral("> Installation du fichier en cours ;"));
                // The scratch folder is created and emptied before each package, so files from an
                // earlier package are never installed with this one.
                QDir().mkpath(tampon);
                VideDossierEntier(tampon);
                LimitesZip limites;
                // The same caps bound what the archive unpacks to: one member, then all members
                // together.
                limites.membreMax = reglages.maxFichier;
                limites.totalMax = reglages.maxTotal;
                ccZip zip;
                zip.Init(local);
                const int code = zip.Decompress(tampon, QString(), limites);
                // Code 12 stops this package before its script runs; the package is still in
                // traites and its size still in total.
                if (code == 12) {
                    succes = false;
                    m_journal.Ajoute(QStringLiteral("> Le fichier ") + f.nom + QStringLiteral(" n'est pas installé. ") +
                                     zip.GetZipInfo());
                    installateur.Note(QStringLiteral("> Fichier non installé : ") + f.nom + QStringLiteral(" : ") +
                                      zip.GetZipInfo());
                    continue;
                }
                // Code 11 is only logged, and the members that stayed inside the scratch folder
                // are still installed.
                if (code == 11)
                    m_journal.Ajoute(QStringLiteral("> Fichiers de l'archive refusés (hors du dossier de travail) ;"));
                // A false return from ExecuteScript is not logged and leaves succes as it is; only
                // a true return with a failure text marks the package as not installed.
                if (installateur.ExecuteScript(tampon) && !installateur.Echec().isEmpty()) {
                    succes = false;
                    m_journal.Ajoute(QStringLiteral("> Le fichier ") + f.nom +
                                     QStringLiteral(" n'est pas installé : ") + installateur.Echec() +
                                     QStringLiteral(" ; rien n'a été changé."));
                }
            }
            if (!m_annule)
                m_journal.Ajoute(QStringLiteral("> Téléchargement Terminé."));
            else
                m_journal.Ajoute(QStringLiteral("> Téléchargement annulé."));
            // Handled names go after the old ones, and the whole list is pruned by the 60-day rule
            // before it is written, even after a cancellation.
            for (const QString &n : traites)
                recus << n;
            if (!EcritEtat(m_p.fichierEtat, Fn_EtatConserve(recus, maintenant))) {
                succes = false;
                m_journal.Ajoute(QStringLiteral("> Problème d'écriture de la liste des fichiers reçus ;"));
            }
        }
    }
    // The callback is cleared after Ferme because it captures locals of this call.
    ftp.Ferme();
    ftp.DefinitSuivi({});
    // Notes exist even when the connection failed, so the target folder is created here if needed;
    // nothing is written when there is nothing to note.
    if (!installateur.Historique().isEmpty()) {
        QDir().mkpath(m_p.cible);
        AjouteHistorique(m_p.cible, installateur.Historique(), maintenant);
    }
    return succes;
}
