/*
 * A libcurl FTP client that keeps one easy handle per session, resets its options before each
 * operation and holds the host, credentials and current folder to rebuild every URL. Connecte
 * checks the host and security settings, then logs in. ChangeDossier, Liste, Telecharge, Lit,
 * Envoie and Supprime each go through prepare, which sets the TLS, certificate, timeout and
 * progress options again. Downloads stream through a Reception record into a QSaveFile or a
 * QByteArray. Uploads go to a ".part" name and are renamed by a post-transfer command. Every call
 * needs Ouvre first and returns 0 or an error number.
 */
#include "main_program/web/Ftp.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <utility>
#include <algorithm>
#include <curl/curl.h>

namespace
{
// The session stores its handle as void*, so the CURL type stays out of the header; this turns it
// back.
CURL *poignee(void *p) { return static_cast<CURL *>(p); }

// Write callback for listings: it appends every block to a QByteArray and reports all the bytes as
// taken, so the transfer never stops here.
size_t versTampon(char *donnees, size_t taille, size_t n, void *tampon)
{
    const size_t octets = taille * n;
    static_cast<QByteArray *>(tampon)->append(donnees, qsizetype(octets));
    return octets;
}

// Per-download state handed to versReception: exactly one of fichier or tampon is the destination;
// recu counts bytes so far, and tropGros tells recoit why libcurl stopped.
struct Reception {
    QSaveFile *fichier = nullptr;
    QByteArray *tampon = nullptr;
    const ControleReception *controle = nullptr;
    qint64 recu = 0;
    bool tropGros = false;
};

// Returning fewer bytes than offered makes libcurl end the transfer with an error; this callback
// does that for too many bytes and for a failed file write.
size_t versReception(char *donnees, size_t taille, size_t n, void *r)
{
    auto *rec = static_cast<Reception *>(r);
    const size_t octets = taille * n;
    const qint64 t = qint64(octets);
    rec->recu += t;
    // The byte count grows before the check, so the block that crosses the limit is neither passed
    // to octets nor kept. Example: with tailleMax 1000 and blocks of 600, the second block brings
    // recu to 1200 and stops the transfer.
    if (rec->controle->tailleMax >= 0 && rec->recu > rec->controle->tailleMax) {
        rec->tropGros = true;
        return 0; // stops the transfer
    }
    // The check callback sees each block before it is stored, for example to feed a running hash
    // that accepte tests later.
    if (rec->controle->octets) rec->controle->octets(donnees, t);
    if (rec->tampon) {
        rec->tampon->append(donnees, t);
        return octets;
    }
    // A short write into the save file counts as a failure: 0 makes libcurl stop with a write
    // error.
    return rec->fichier->write(donnees, t) == t ? octets : 0;
}

// Read callback for uploads; a read error aborts the transfer, and 0 bytes read marks the end of
// the file.
size_t depuisFichier(char *tampon, size_t taille, size_t n, void *fichier)
{
    const size_t octets = taille * n;
    const qint64 lu = static_cast<QFile *>(fichier)->read(tampon, qint64(octets));
    // QFile::read gives -1 on error, and that must not reach libcurl as a byte count.
    return lu < 0 ? CURL_READFUNC_ABORT : size_t(lu);
}

// Progress callback: a missing SuiviOctets lets the transfer go on, and a false from it returns 1,
// which makes libcurl abort.
int progression(void *session, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow)
{
    const auto *suivi = static_cast<const SuiviOctets *>(session);
    if (!*suivi) return 0;
    // Any upload figure marks the operation as an upload, so the caller gets the upload counts,
    // and otherwise the download counts.
    const bool envoi = ultotal > 0 || ulnow > 0;
    return (*suivi)(envoi ? ulnow : dlnow, envoi ? ultotal : dltotal) ? 0 : 1;
}

// Path parts of a URL, each one escaped.
QString partie(const QString &s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); }

// A process-wide flag behind a function-local static, so curl_global_init runs only once, on the
// first successful Ouvre.
bool &bibliothequePrete()
{
    static bool b = false;
    return b;
}
}

// Maps error numbers, ours and libcurl's, to one sentence for the user; any other number gives an
// empty string, and the caller then shows only the number.
QString Fn_ExplicationErreurFtp(int erreur)
{
    switch (erreur) {
    case kErreurSansTls:
        return QStringLiteral("Le serveur ne propose pas de connexion chiffrée : la connexion a été abandonnée "
                              "sans lui envoyer le mot de passe.");
    case kErreurCertificat:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Le serveur n'a pas pu prouver qu'il est bien le serveur attendu (certificat non "
                              "reconnu) : la connexion a été abandonnée sans lui envoyer le mot de passe.");
    case kErreurFichierCertificat:
        return QStringLiteral("Le certificat du serveur indiqué dans les réglages de l'installation est "
                              "introuvable ou illisible : aucune connexion n'a été tentée.");
    case kErreurClairRefuse:
        return QStringLiteral("Les réglages demandent une connexion non chiffrée, permise seulement vers un "
                              "serveur d'essai sur cet ordinateur : aucune connexion n'a été tentée.");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Le serveur a refusé le nom d'utilisateur ou le mot de passe.");
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Le serveur ne répond pas : vérifiez que l'ordinateur est relié à Internet.");
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("Le dossier attendu est introuvable sur le serveur.");
    case kErreurTropGros:
        return QStringLiteral("Le fichier est plus gros que ce qui est permis : il n'a pas été gardé.");
    default:
        return QString();
    }
}

bool Fn_HoteLocal(const QString &hote)
{
    static const QRegularExpression local(
        QStringLiteral("^(127\\.[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}|\\[::1\\])(:[0-9]{1,5})?$"));
    return local.match(hote).hasMatch();
}

// The wildcard pattern is anchored to the whole name and ignores case, so "*.TXT" matches
// "notes.txt" but not "notes.txt.bak".
bool Fn_CorrespondMotif(const QString &nom, const QString &motif)
{
    // Treated as "everything" before the wildcard is built, so a name with no dot, such as
    // "LISEZMOI", also matches "*.*".
    if (motif == QStringLiteral("*.*") || motif == QStringLiteral("*")) return true;
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(motif),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(nom).hasMatch();
}

SessionFtp::SessionFtp() = default;

SessionFtp::~SessionFtp() { Ferme(); }

// Can be called again: the global init and the handle are each made only once, and a failed init
// returns CURLE_FAILED_INIT.
int SessionFtp::Ouvre()
{
    if (!bibliothequePrete()) {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return CURLE_FAILED_INIT;
        bibliothequePrete() = true;
    }
    if (!m_curl) m_curl = curl_easy_init();
    return m_curl ? 0 : CURLE_FAILED_INIT;
}

// Also run by the destructor; resetting the pointer keeps a second call harmless and makes later
// operations fail with CURLE_FAILED_INIT.
void SessionFtp::Ferme()
{
    if (m_curl) curl_easy_cleanup(poignee(m_curl)); // closes the connection too
    m_curl = nullptr;
}

QString SessionFtp::urlDossier() const
{
    QString u = QStringLiteral("ftp://") + m_hote + QLatin1Char('/');
    for (const QString &p : m_dossier)
        u += partie(p) + QLatin1Char('/');
    return u;
}

QString SessionFtp::urlFichier(const QString &nom) const { return urlDossier() + partie(nom); }

// Each operation starts from a reset handle, so options set for one (upload, NOBODY, quote lists)
// do not carry over to the next; the caller adds its own options afterwards.
void SessionFtp::prepare(const QString &url)
{
    CURL *c = poignee(m_curl);
    // The cached connection survives the reset, so successive operations can reuse the logged-in
    // control connection.
    curl_easy_reset(c); // options only: the open connection is kept
    m_erreur[0] = 0;
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, m_erreur);
    curl_easy_setopt(c, CURLOPT_URL, url.toUtf8().constData());
    // Never in the URL: a URL may end up in a message.
    curl_easy_setopt(c, CURLOPT_USERNAME, m_utilisateur.toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, m_motPasse.toUtf8().constData());
    // TLS for every command and every transfer; plain FTP only towards a
    // test server on this computer, and only when the settings ask for it.
    const bool clair = m_securite.enClairLocal && Fn_HoteLocal(m_hote);
    // CURLUSESSL_ALL makes libcurl fail when the server cannot switch to TLS, before the user name
    // and password are sent.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(clair ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // With a pinned certificate, the CA path is cleared so that only that file can vouch for the
    // server.
    if (!m_securite.certificat.isEmpty()) {
        // The school's own server: its certificate is the only one trusted.
        curl_easy_setopt(c, CURLOPT_CAINFO, QFile::encodeName(m_securite.certificat).constData());
        curl_easy_setopt(c, CURLOPT_CAPATH, static_cast<const char *>(nullptr));
    }
    // An empty proxy plus "*" in NOPROXY keeps proxy environment variables from redirecting the
    // connection.
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Lexorama");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    // A transfer that stays below 1 byte per second for 30 seconds is aborted rather than hanging.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 30L);
    // Only the ftp scheme is allowed, so a crafted host or name cannot switch libcurl to another
    // protocol.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Progress reports are off by default in libcurl; turning them on is what lets m_suivi cancel
    // even during connection.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progression);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &m_suivi);
}

// The checks run before any network use: a malformed host gives kErreurNomRefuse, plain FTP
// towards a non-local host gives kErreurClairRefuse, and an empty or unreadable pinned certificate
// gives kErreurFichierCertificat.
int SessionFtp::Connecte(const QString &hote, const QString &utilisateur, const QString &motPasse)
{
    if (!m_curl) return CURLE_FAILED_INIT;
    // Letters, digits, dots and hyphens, or a bracketed IPv6 literal, each with an optional port;
    // anything else, such as "@", "/" or spaces, could change the URL.
    static const QRegularExpression nomHote(QStringLiteral("^([A-Za-z0-9.-]+|\\[[0-9A-Fa-f:.]+\\])(:[0-9]{1,5})?$"));
    if (!nomHote.match(hote).hasMatch()) return kErreurNomRefuse;
    if (m_securite.enClairLocal && !Fn_HoteLocal(hote)) return kErreurClairRefuse;
    if (!m_securite.certificat.isEmpty()) {
        QFile certificat(m_securite.certificat);
        if (!certificat.open(QIODevice::ReadOnly) || certificat.read(1).isEmpty()) return kErreurFichierCertificat;
    }
    m_hote = hote;
    m_utilisateur = utilisateur;
    m_motPasse = motPasse;
    m_dossier.clear();
    // The login folder becomes the root of the relative paths; a NOBODY request on it logs in
    // without fetching anything.
    prepare(urlDossier());
    curl_easy_setopt(poignee(m_curl), CURLOPT_NOBODY, 1L);
    return curl_easy_perform(poignee(m_curl));
}

// On failure the previous folder is kept, so later URLs still point where the last successful
// change left them.
int SessionFtp::ChangeDossier(const QString &dossier)
{
    if (!m_curl) return CURLE_FAILED_INIT;
    const QStringList avant = m_dossier;
    // Backslashes become slashes and empty parts are dropped, so "\\a\\b//" gives ["a","b"].
    m_dossier =
        QString(dossier).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    prepare(urlDossier());
    curl_easy_setopt(poignee(m_curl), CURLOPT_NOBODY, 1L);
    const int r = curl_easy_perform(poignee(m_curl));
    // libcurl reports an unreachable folder through the error code; restoring here keeps m_dossier
    // in step with the server.
    if (r != 0) m_dossier = avant;
    return r;
}

// The list is cleared first, so a failed call leaves it empty.
int SessionFtp::Liste(const QString &motif, QList<FichierDistant> &fichiers)
{
    fichiers.clear();
    if (!m_curl) return CURLE_FAILED_INIT;
    QByteArray texte;
    prepare(urlDossier());
    CURL *c = poignee(m_curl);
    // Machine-readable listing: type, size and name of each entry.
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "MLSD");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, versTampon);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &texte);
    const int r = curl_easy_perform(c);
    if (r != 0) return r;
    // MLSD lines read "fact=value;fact=value; name". Example: "type=file;size=2048; Notes.txt"
    // gives the name "Notes.txt" with size 2048; folders and links are skipped because their type
    // is not "file".
    for (const QByteArray &ligne : texte.split('\n')) {
        const QByteArray l = ligne.endsWith('\r') ? ligne.chopped(1) : ligne;
        const qsizetype blanc = l.indexOf(' ');
        if (blanc < 0) continue;
        const QString nom = QString::fromUtf8(l.mid(blanc + 1));
        bool fichier = false;
        qint64 taille = 0;
        // Fact names are lowercased, so "Type=File" and "SIZE=" are also understood.
        for (const QByteArray &fait : l.left(blanc).split(';')) {
            const QByteArray f = fait.toLower();
            if (f == "type=file")
                fichier = true;
            else if (f.startsWith("size="))
                taille = f.mid(5).toLongLong();
        }
        // A listed name becomes a local file name: it must be a plain one.
        if (fichier && Fn_NomSimple(nom) && Fn_CorrespondMotif(nom, motif)) fichiers.append({nom, taille});
    }
    // Case-insensitive order by name, so the transfer log lists files in a stable order.
    std::sort(fichiers.begin(), fichiers.end(), [](const FichierDistant &a, const FichierDistant &b) {
        return a.nom.compare(b.nom, Qt::CaseInsensitive) < 0;
    });
    return 0;
}

// A plain-name check comes first, then a save file whose commit is the only step that makes the
// target appear.
int SessionFtp::Telecharge(const QString &nom, const QString &cheminLocal, qint64 tailleAttendue,
                           const ControleReception &controle)
{
    if (!m_curl) return CURLE_FAILED_INIT;
    if (!Fn_NomSimple(nom)) return kErreurNomRefuse;
    QSaveFile f(cheminLocal);
    // Without a temporary file there is no download: writing straight into the target could leave
    // it half written.
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)) return CURLE_WRITE_ERROR;
    Reception r;
    r.fichier = &f;
    r.controle = &controle;
    int r0 = recoit(nom, &r);
    // A size of -1 skips the check; otherwise the bytes kept must match the listing exactly.
    if (r0 == 0 && tailleAttendue >= 0 && f.size() != tailleAttendue) r0 = kErreurTailleRecue;
    // accepte runs after all the bytes were seen through octets, so a hash check can decide before
    // commit.
    if (r0 == 0 && controle.accepte && !controle.accepte()) r0 = kErreurContenuRefuse;
    // cancelWriting drops the temporary file, and the previous target stays untouched.
    if (r0 != 0) {
        f.cancelWriting();
        return r0;
    }
    return f.commit() ? 0 : int(CURLE_WRITE_ERROR);
}

// The result is empty on any error, so a caller never sees a partial file.
int SessionFtp::Lit(const QString &nom, QByteArray &octets, qint64 tailleMax)
{
    octets.clear();
    if (!m_curl) return CURLE_FAILED_INIT;
    if (!Fn_NomSimple(nom)) return kErreurNomRefuse;
    ControleReception controle;
    controle.tailleMax = tailleMax;
    Reception r;
    r.tampon = &octets;
    r.controle = &controle;
    const int e = recoit(nom, &r);
    // A stop partway through leaves some blocks in the buffer; clearing keeps the "empty on error"
    // rule.
    if (e != 0) octets.clear();
    return e;
}

// Shared by Telecharge and Lit; the Reception decides where the bytes go and what limit applies.
int SessionFtp::recoit(const QString &nom, void *reception)
{
    prepare(urlFichier(nom));
    CURL *c = poignee(m_curl);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, versReception);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, reception);
    const int e = curl_easy_perform(c);
    // A stop caused by the size limit shows up in libcurl as a write error; the flag turns it into
    // kErreurTropGros.
    return static_cast<const Reception *>(reception)->tropGros ? kErreurTropGros : e;
}

// Runs raw FTP commands with no transfer: "avant" before the (empty) request and "apres" after it.
// With ignoreErreurs, the "*" prefix tells libcurl to go on when a command fails.
int SessionFtp::commande(const QStringList &avant, const QStringList &apres, bool ignoreErreurs)
{
    curl_slist *a = nullptr, *p = nullptr;
    // The same prefix goes on every command of both lists.
    for (const QString &s : avant)
        a = curl_slist_append(a, ((ignoreErreurs ? QStringLiteral("*") : QString()) + s).toUtf8().constData());
    for (const QString &s : apres)
        p = curl_slist_append(p, ((ignoreErreurs ? QStringLiteral("*") : QString()) + s).toUtf8().constData());
    prepare(urlDossier());
    CURL *c = poignee(m_curl);
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(c, CURLOPT_QUOTE, a);
    curl_easy_setopt(c, CURLOPT_POSTQUOTE, p);
    // The command lists must stay alive until perform returns, and are freed only afterwards.
    const int r = curl_easy_perform(c);
    curl_slist_free_all(a);
    curl_slist_free_all(p);
    return r;
}

// The file is sent as "<nom>.part", and RNFR/RNTO after the upload gives it its final name, so
// readers never see a partial file under the real name.
int SessionFtp::Envoie(const QString &cheminLocal, const QString &nom)
{
    if (!m_curl) return CURLE_FAILED_INIT;
    if (!Fn_NomSimple(nom)) return kErreurNomRefuse;
    QFile f(cheminLocal);
    if (!f.open(QIODevice::ReadOnly)) return CURLE_READ_ERROR;
    // The temporary name differs from the real one by suffix only and is not passed through
    // Fn_NomSimple again.
    const QString provisoire = nom + QStringLiteral(".part");
    curl_slist *renomme = nullptr;
    renomme = curl_slist_append(renomme, (QStringLiteral("RNFR ") + provisoire).toUtf8().constData());
    renomme = curl_slist_append(renomme, (QStringLiteral("RNTO ") + nom).toUtf8().constData());
    // The URL names the temporary file; the post-transfer rename works in the same folder.
    prepare(urlFichier(provisoire));
    CURL *c = poignee(m_curl);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, depuisFichier);
    curl_easy_setopt(c, CURLOPT_READDATA, &f);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(f.size()));
    curl_easy_setopt(c, CURLOPT_POSTQUOTE, renomme);
    const int r = curl_easy_perform(c);
    curl_slist_free_all(renomme);
    // After a failure, the leftover ".part" is deleted with errors ignored, because it may never
    // have been created.
    if (r != 0 && m_curl) {
        // Nothing half sent stays on the server.
        const SuiviOctets suivi = std::exchange(m_suivi, SuiviOctets());
        commande({}, {QStringLiteral("DELE ") + provisoire}, true);
        m_suivi = suivi;
    }
    return r;
}

// DELE goes in the post-command list, after a NOBODY request on the current folder.
int SessionFtp::Supprime(const QString &nom)
{
    if (!m_curl) return CURLE_FAILED_INIT;
    if (!Fn_NomSimple(nom)) return kErreurNomRefuse;
    return commande({}, {QStringLiteral("DELE ") + nom});
}
