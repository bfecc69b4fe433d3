/*
 * Applies an update package's installation script to the installed folders. ExecuteScript reads
 * the script; each line is checked and turned into a plan of copies and deletions, all confined to
 * one of four roots, and then installe runs the plan in two phases recorded in a journal. In
 * PREPARATION each new file is written beside its target under a hidden name; once the journal
 * says BASCULE, the hidden files are renamed over their targets and deletions are made.
 * ReprendInstallationInterrompue reads a leftover journal and finishes a switch or removes staged
 * files. Notes for the user gather in m_historique and in a history file for each year.
 */
#include "main_program/web/Installation.h"

#include "common/core/Cp1252.h"
#include "common/core/Dates.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "main_program/web/Manifeste.h"
#include "common/core/Nombres.h"
#include "common/core/Script.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Script lines are single lines; this character stands for a line break inside one and is turned
// back before parsing.
const QString kSautScript = QStringLiteral("\u00AC"); // "¬": a line break inside a script line

// A relative path of a script ("\" or "/" between the parts) that cannot leave
// its root: no absolute path, drive or "..". Null when refused.
QString relatifSur(const QString &chemin)
{
    // Backslashes become slashes first, so "a\\..\\b" is caught as a ".." part like "a/../b".
    QString c = chemin;
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A leading "/" or a drive letter in the second position, as in "C:x", makes the path
    // absolute, so it is refused.
    if (c.startsWith(QLatin1Char('/')) || (c.size() >= 2 && c[1] == QLatin1Char(':'))) return QString();
    for (const QChar ch : c)
        if (ch.unicode() < 32) // also keeps the installation journal one path per line
            return QString();
    // Only a whole ".." part is refused; a name such as "..x" stays allowed.
    const QStringList parties = c.split(QLatin1Char('/'));
    for (const QString &p : parties)
        if (p == QStringLiteral("..")) return QString();
    // An empty path stays a non-null empty string, so callers can tell "the root itself" from a
    // refusal.
    return c.isEmpty() ? QStringLiteral("") : c;
}

// The path inside the root, or "" when it would leave it (also through a link).
QString dansRacine(const QString &racine, const QString &relatif)
{
    // The comparison needs both sides cleaned: cleanPath removes "." and ".." textually, so
    // "vol/./a" and "vol/a" give the same string.
    const QString r = QDir::cleanPath(Fn_CheminNatif(racine));
    QString c = QDir::cleanPath(r + QLatin1Char('/') + relatif);
    // Requiring root + "/" refuses the root itself and a sibling such as "/opt/lxX" next to
    // "/opt/lx".
    if (!c.startsWith(r + QLatin1Char('/'))) return QString();
    // The deepest existing folder on the way must really be inside the root.
    QString existant = QFileInfo(c).path();
    // Climbs from the target's folder until a folder exists, stopping at the root's length.
    while (!QFileInfo(existant).exists() && existant.size() > r.size())
        existant = QFileInfo(existant).path();
    // Canonical paths follow links: if "vol" is a link to "/tmp", the deepest existing folder
    // resolves outside the root and the path is refused.
    const QString reelRacine = QFileInfo(r).canonicalFilePath();
    const QString reel = QFileInfo(existant).canonicalFilePath();
    // When the root does not exist yet, its canonical path is empty and the link check is skipped.
    if (!reelRacine.isEmpty() && reel != reelRacine && !reel.startsWith(reelRacine + QLatin1Char('/')))
        return QString();
    return c;
}

// The staged file is hidden and in the target's own folder, so the later rename stays within one
// file system. Example: "/x/a.txt" gives "/x/.a.txt.lxmaj-neuf".
QString nomStaging(const QString &cible)
{
    const QFileInfo i(cible);
    return i.path() + QStringLiteral("/.") + i.fileName() + QStringLiteral(".lxmaj-neuf");
}

// The journal lives in the update folder and holds at most one installation.
QString cheminJournal() { return Chemins().dossierMaj + kJournalInstallation; }

QString propre(const QString &chemin) { return QDir::cleanPath(Fn_CheminNatif(chemin)); }

// A child test only: the folder itself does not count, and an empty folder name never matches.
bool dansDossier(const QString &chemin, const QString &dossier)
{
    const QString d = propre(dossier);
    // Both sides are cleaned the same way, so slash style and "." parts do not change the answer.
    return !d.isEmpty() && propre(chemin).startsWith(d + QLatin1Char('/'));
}

// A path the journal may name: inside one of the four roots of the scripts.
bool dansUneRacine(const QString &chemin)
{
    // The four roots a script can name through [RACINE].
    const CheminsInstallation &c = Chemins();
    for (const QString &r : {c.dossierProgramme, c.dossierVolumes, c.dossierMembres, c.dossierDroits})
        if (dansDossier(chemin, r)) return true;
    return false;
}

// lstat does not follow links: a link counts as existing even when it is broken, and ordinaire is
// true only for a regular file.
bool existe(const QString &chemin, bool *ordinaire = nullptr)
{
    struct stat st {
    };
    // Encoded with the file system's name encoding, so non-ASCII paths reach the system call
    // unchanged.
    const bool e = ::lstat(QFile::encodeName(chemin).constData(), &st) == 0;
    if (ordinaire) *ordinaire = e && S_ISREG(st.st_mode);
    return e;
}

// Journal: its state, then one line per target.
const QString kEtatPreparation = QStringLiteral("PREPARATION");
const QString kEtatBascule = QStringLiteral("BASCULE");
const QString kLigneCopie = QStringLiteral("[COPIE]");
const QString kLigneSuppression = QStringLiteral("[SUPPRIME]");

// A parsed journal: its state, the targets to replace and the targets to delete.
struct Journal {
    QString etat;
    QStringList copies, suppressions;
};

// The whole journal is rewritten at every state change; an atomic write means a kill leaves either
// the old text or the new one.
bool ecritJournal(const QString &etat, const QStringList &copies, const QStringList &suppressions)
{
    QString t = QStringLiteral("[ETAT]") + etat + QLatin1Char('\n');
    for (const QString &c : copies)
        t += kLigneCopie + c + QLatin1Char('\n');
    for (const QString &c : suppressions)
        t += kLigneSuppression + c + QLatin1Char('\n');
    QDir().mkpath(Chemins().dossierMaj);
    // The update folder may not exist on the first installation.
    return Fn_EcritFichierAtomique(cheminJournal(), t.toUtf8());
}

// Returns false when no journal exists or it cannot be read; paths outside the four roots are
// dropped, so a damaged journal cannot rename or delete elsewhere.
bool litJournal(Journal &j)
{
    QFile f(cheminJournal());
    // The size cap and the no-link open keep a huge or redirected file from being loaded.
    if (!existe(cheminJournal()) || f.size() > 64LL * 1024 * 1024 || !Fn_OuvreSansLien(f, QIODevice::ReadOnly))
        return false;
    // Unknown lines are ignored; the last [ETAT] line wins.
    for (const QString &l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (l.startsWith(QStringLiteral("[ETAT]")))
            j.etat = l.mid(6);
        else if (l.startsWith(kLigneCopie) && dansUneRacine(l.mid(kLigneCopie.size())))
            j.copies << l.mid(kLigneCopie.size());
        else if (l.startsWith(kLigneSuppression) && dansUneRacine(l.mid(kLigneSuppression.size())))
            j.suppressions << l.mid(kLigneSuppression.size());
    }
    return true;
}

// After the switch: every staged file renamed over its target, every deleted
// target removed. Done again after a kill, it finishes what is left.
bool bascule(const Journal &j, const std::function<void()> &etape)
{
    // Failures do not stop the loop: every possible rename and deletion is tried, and the result
    // is false if any failed.
    bool ok = true;
    for (const QString &cible : j.copies) {
        bool ordinaire = false;
        // A staged file that is gone was already renamed on an earlier run, so running this again
        // only finishes what is left.
        if (existe(nomStaging(cible), &ordinaire) && ordinaire) {
            // The rename comes before "&& ok", so an earlier failure does not skip it.
            ok =
                ::rename(QFile::encodeName(nomStaging(cible)).constData(), QFile::encodeName(cible).constData()) == 0 &&
                ok;
            if (etape) etape();
        }
    }
    // Only targets that still exist are unlinked, which keeps a repeated run from failing on files
    // already removed.
    for (const QString &cible : j.suppressions)
        if (existe(cible)) {
            ok = ::unlink(QFile::encodeName(cible).constData()) == 0 && ok;
            if (etape) etape();
        }
    return ok;
}

// Removes the hidden staged files of the given targets; only regular files are removed, never
// links or folders.
void retireStaging(const QStringList &cibles)
{
    for (const QString &cible : cibles) {
        bool ordinaire = false;
        if (existe(nomStaging(cible), &ordinaire) && ordinaire)
            ::unlink(QFile::encodeName(nomStaging(cible)).constData());
    }
}

// The new file beside its target, its mode set whatever the umask, on disk
// before the switch. Never written through a link.
bool ecritStaging(const QString &source, const QString &cible)
{
    // The source is opened without following links, so a link placed in the package cannot pull in
    // another file.
    QFile s(source);
    if (!Fn_OuvreSansLien(s, QIODevice::ReadOnly)) return false;
    const QByteArray chemin = QFile::encodeName(nomStaging(cible));
    bool ordinaire = false;
    if (existe(nomStaging(cible), &ordinaire)) {
        if (!ordinaire) return false;
        ::unlink(chemin.constData()); // left by an earlier cut
    }
    // O_EXCL and O_NOFOLLOW refuse to open through anything placed at the staging name in the
    // meantime; mode 0600 keeps the file private until fchmod.
    const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // fchmod sets the final mode regardless of the umask: 0755 for programs, 0644 otherwise.
    bool ok = ::fchmod(fd, Fn_EstProgramme(cible, s.peek(4)) ? 0755 : 0644) == 0;
    char tampon[65536];
    qint64 lu = 0;
    // The inner loop handles short writes and retries after EINTR; a 0 or negative write ends with
    // a failure.
    while (ok && (lu = s.read(tampon, sizeof tampon)) > 0) {
        qint64 fait = 0;
        while (ok && fait < lu) {
            const ssize_t n = ::write(fd, tampon + fait, size_t(lu - fait));
            // An interrupted write wrote nothing, so the same range is tried again.
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            fait += n > 0 ? n : 0;
        }
    }
    // lu == 0 means the source was read to its end (-1 is a read error); fsync puts the data on
    // disk before the journal can switch to BASCULE.
    ok = ok && lu == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // A failed staging leaves no hidden file behind.
    if (!ok) ::unlink(chemin.constData());
    return ok;
}
}

// Executable when the target is in the program folder and its first bytes are the ELF magic or a
// "#!" script line.
bool Fn_EstProgramme(const QString &cible, const QByteArray &debut)
{
    return dansDossier(cible, Chemins().dossierProgramme) && (debut.startsWith(QByteArrayLiteral("\x7f"
                                                                                                 "ELF")) ||
                                                              debut.startsWith(QByteArrayLiteral("#!")));
}

// Returns false when there is no readable journal; otherwise it resolves the journal and returns
// true.
bool ReprendInstallationInterrompue()
{
    Journal j;
    if (!litJournal(j)) return false;
    QString texte;
    // After the switch point, the new files are the installed ones, so the switch is finished
    // rather than undone.
    if (j.etat == kEtatBascule) {
        // If some renames still fail, the journal is kept so the next start tries again, and the
        // history says so.
        if (!bascule(j, {})) {
            AjouteHistorique(Chemins().dossierMaj,
                             QStringLiteral("> Installation interrompue : des fichiers n'ont pas encore pu être mis en "
                                            "place ; nouvel essai au prochain démarrage.") +
                                 RetourLigne);
            return true;
        }
        texte = QStringLiteral(
            "> Installation interrompue, terminée au démarrage suivant : les nouveaux fichiers sont en place.");
    } else {
        // Any state other than BASCULE means no target was changed yet, so removing the staged
        // files restores the old state.
        retireStaging(j.copies);
        texte = QStringLiteral("> Installation interrompue avant sa fin : aucun fichier n'a été changé.");
    }
    QFile::remove(cheminJournal());
    AjouteHistorique(Chemins().dossierMaj, texte + RetourLigne);
    return true;
}

// The program folder is the root until a [RACINE] line chooses another.
Installateur::Installateur(const QDateTime &maintenant) : m_maintenant(maintenant), m_racine(Chemins().dossierProgramme)
{
}

void Installateur::Note(const QString &texte) { m_historique += texte + RetourLigne; }

void Installateur::signaleEtape()
{
    if (etape) etape();
}

void Installateur::refuse(const QString &cle, const QString &valeur)
{
    Note(QStringLiteral("> Ligne refusée, nom ou chemin hors de son dossier : ") + cle + valeur);
}

// Returns false only when the script cannot be read (missing, over 8 MiB or a link); an
// installation failure still returns true, with its reason in m_echec.
bool Installateur::ExecuteScript(const QString &tampon)
{
    m_echec.clear();
    m_plan.clear();
    const QString chemin = Fn_CheminReel(tampon + kScriptInstallation);
    QFile f(chemin);
    // The size is checked before reading, so a huge file is never loaded.
    if (!QFileInfo(chemin).isFile() || f.size() > 8LL * 1024 * 1024 || !Fn_OuvreSansLien(f, QIODevice::ReadOnly))
        return false;
    const QStringList lignes = Fn_LitLignesCp1252(f.readAll()).split(RetourLigne);
    for (const QString &l : lignes)
        planifieLigne(l, tampon);
    // The plan is built from all the lines first, then carried out once.
    m_echec = installe();
    if (!m_echec.isEmpty())
        Note(QStringLiteral("> Installation annulée, ") + m_echec +
             QStringLiteral(" : aucun des fichiers ci-dessus n'a été changé."));
    Note(QString(30, QLatin1Char('-')));
    return true;
}

// The first seven characters choose the handler; other lines, blank ones included, are ignored.
void Installateur::planifieLigne(const QString &ligne, const QString &tampon)
{
    const QString script = QString(ligne).replace(kSautScript, RetourLigne);
    // Seven characters are enough to tell the three tags apart, as in "[FICHIE" for "[FICHIER]".
    const QString debut = script.left(7);
    if (debut == QStringLiteral("[RACINE"))
        ligneRacine(script);
    else if (debut == QStringLiteral("[FICHIE"))
        ligneFichier(script, tampon);
    else if (debut == QStringLiteral("[SUPPRI"))
        ligneSuppression(script);
}

// Targets are compared as exact path strings. Example: a [FICHIER] line and then a [SUPPRIME] line
// for the same file leave only the deletion.
void Installateur::ajoute(const Operation &op)
{
    // A later line on the same target takes the place of the earlier one.
    for (qsizetype i = m_plan.size() - 1; i >= 0; --i)
        if (m_plan[i].cible == op.cible) m_plan.removeAt(i);
    m_plan << op;
}

// Returns an empty string on success, and also once the switch has begun even if some files are
// left for the next start; otherwise it returns the reason nothing was changed.
QString Installateur::installe()
{
    // An empty plan writes no journal and changes nothing.
    if (m_plan.isEmpty()) return QString();
    // Any earlier journal is resolved before this one overwrites it, so its staged files are not
    // forgotten.
    ReprendInstallationInterrompue(); // never two installations in one journal
    QStringList copies, suppressions;
    for (const Operation &op : m_plan)
        (op.source.isEmpty() ? suppressions : copies) << op.cible;
    // The journal lists every target before any staging, so a kill during staging leaves a journal
    // that names every hidden file.
    if (!ecritJournal(kEtatPreparation, copies, suppressions))
        return QStringLiteral("le journal d'installation n'a pas pu être écrit");
    signaleEtape();
    QString echec;
    QStringList faits;
    // Deletions are not staged; they happen only during the switch.
    for (const Operation &op : m_plan) {
        if (op.source.isEmpty()) continue;
        // Folders made now must not lead out of their root through a link.
        const QString dossier = QFileInfo(op.cible).path();
        // Appending "/x" lets the root folder itself pass the child test while a folder that
        // resolves outside the root fails.
        if (!QDir().mkpath(dossier) || !dansDossier(QFileInfo(dossier).canonicalFilePath() + QStringLiteral("/x"),
                                                    QFileInfo(op.racine).canonicalFilePath())) {
            Note(QStringLiteral("> Echec de la création du dossier : ") + dossier);
            echec = QStringLiteral("un dossier n'a pas pu être créé");
            break;
        }
        if (!ecritStaging(op.source, op.cible)) {
            Note(QStringLiteral("> Echec de la copie vers : ") + op.cible);
            echec = QStringLiteral("un fichier n'a pas pu être écrit (disque plein ou droits insuffisants)");
            break;
        }
        faits << op.cible;
        signaleEtape();
    }
    // The BASCULE state is the commit point: once written, a restart finishes the switch instead
    // of undoing it.
    if (echec.isEmpty() && !ecritJournal(kEtatBascule, copies, suppressions))
        echec = QStringLiteral("le journal d'installation n'a pas pu être écrit");
    // Before the commit, a failure removes only the files already staged and the journal, so no
    // target has changed.
    if (!echec.isEmpty()) {
        retireStaging(faits);
        QFile::remove(cheminJournal());
        return echec;
    }
    signaleEtape();
    // From here on the new files are the installed ones, even after a kill.
    if (!bascule({kEtatBascule, copies, suppressions}, etape)) {
        Note(QStringLiteral("> Des fichiers n'ont pas pu être mis en place ; nouvel essai au prochain démarrage."));
        return QString();
    }
    QFile::remove(cheminJournal());
    signaleEtape();
    return QString();
}

// An unknown [RACINE] value leaves the previous root in place and gives an empty title.
void Installateur::ligneRacine(const QString &script)
{
    const QString racine = Fn_LitValeur(QStringLiteral("[RACINE]"), script);
    struct Place {
        const char *nom;
        QString dossier;
        const char *titre;
    };
    const Place places[] = {
        {"{lexorama_membres}", Chemins().dossierMembres, "Mise à jour des membres du "},
        {"{lexorama_volumes}", Chemins().dossierVolumes, "Mise à jour d'exercices du "},
        {"{lexorama_programme}", Chemins().dossierProgramme, "Mise à jour de programmes du "},
        {"{lexorama_droits}", Chemins().dossierDroits, "Mise à jour de programmes du "},
    };
    QString titre;
    // The placeholder must match exactly; the program and rights roots share one title.
    for (const Place &p : places)
        if (racine == QLatin1String(p.nom)) {
            m_racine = p.dossier;
            titre = QString::fromUtf8(p.titre);
        }
    // The date shown is the script's [DATE] value as written, followed by the day the installation
    // ran.
    Note(titre + Fn_LitValeur(QStringLiteral("[DATE]"), script) + QStringLiteral(" installée le ") +
         m_maintenant.toString(QStringLiteral("dd/MM/yyyy")));
    Note(QStringLiteral("Nombre de fichiers traités : ") + Fn_LitValeur(QStringLiteral("[NOMBRE]"), script));
    const QString commentaire = Fn_LitValeur(QStringLiteral("[COMMENTAIRE]"), script);
    if (!commentaire.isEmpty()) Note(QString(commentaire).replace(QLatin1Char('|'), RetourLigne));
}

namespace
{
// The installation's own settings (password, key, server checks) belong to
// the school: no update changes them.
bool reglagesProteges(const QString &cible)
{
    // Compared without case, so a line cannot get past the protection by writing the settings file
    // name in another case.
    return propre(cible).compare(propre(Chemins().dossierProgramme + QString::fromLatin1(kFichierReglages)),
                                 Qt::CaseInsensitive) == 0;
}

const QString kRefusReglages =
    QStringLiteral("> Ligne refusée, les réglages de l'installation ne sont jamais remplacés par une mise à jour : ");
}

// Each file line passes three checks: a plain source name, a target inside the root, and a target
// that is not the settings file. Then a date check decides between adding, replacing or refusing.
void Installateur::ligneFichier(const QString &script, const QString &tampon)
{
    const QString fichier = Fn_LitValeur(QStringLiteral("[FICHIER]"), script);
    const QString chemin = Fn_LitValeur(QStringLiteral("[CHEMIN]"), script);
    // The source is a file of the package: a plain name in the scratch folder.
    if (!Fn_NomSimple(fichier)) {
        refuse(QStringLiteral("[FICHIER]"), fichier);
        return;
    }
    const QString source = tampon + fichier;
    // A missing source or a link in the package is skipped with no note.
    if (!QFileInfo(source).isFile() || QFileInfo(source).isSymLink()) return;
    const QString relatif = relatifSur(chemin);
    // An empty [CHEMIN] is allowed and puts the file directly in the root: "" + "/" + name.
    const QString cible = relatif.isNull() ? QString() : dansRacine(m_racine, relatif + QLatin1Char('/') + fichier);
    if (cible.isEmpty()) {
        refuse(QStringLiteral("[CHEMIN]"), chemin);
        return;
    }
    if (reglagesProteges(cible)) {
        Note(kRefusReglages + QStringLiteral("[FICHIER]") + fichier);
        return;
    }
    QString date = Fn_LitValeur(QStringLiteral("[DATE]"), script);
    // The date is a day-number serial with a decimal comma. Example: "45000,5" becomes 45000.5,
    // noon of that day.
    const QDateTime quand = Fn_MomentDeJourSerie(Fn_Val(date.replace(QLatin1Char(','), QLatin1Char('.'))));
    const QFileInfo existant(cible);
    if (existant.exists() || existant.isSymLink()) {
        if (existant.isDir()) {
            Note(QStringLiteral("> Echec de la copie vers : ") + cible);
            return;
        }
        // 0.0001 day of leeway (file systems keep dates more or less finely).
        if (existant.lastModified() >= quand.addMSecs(-8640)) {
            Note(QStringLiteral("> Remplacement refusé car fichier déjà présent est de même date ou plus récent : ") +
                 cible);
            return;
        }
        Note(QStringLiteral("> Remplacement de : ") + cible);
    } else {
        Note(QStringLiteral("> Ajout de : ") + cible);
    }
    // The root at planning time is kept with the operation, for the folder check in installe.
    ajoute({source, cible, m_racine});
}

// Only an existing file or link is planned for deletion; unlink removes a link itself, never what
// it points to.
void Installateur::ligneSuppression(const QString &script)
{
    const QString nom = Fn_LitValeur(QStringLiteral("[SUPPRIME]"), script);
    const QString relatif = relatifSur(nom);
    // An empty path is refused here, so a deletion line can never name the root itself.
    const QString cible = relatif.isEmpty() ? QString() : dansRacine(m_racine, relatif);
    if (cible.isEmpty()) {
        refuse(QStringLiteral("[SUPPRIME]"), nom);
        return;
    }
    if (reglagesProteges(cible)) {
        Note(kRefusReglages + QStringLiteral("[SUPPRIME]") + nom);
        return;
    }
    const QFileInfo i(cible);
    // A folder, or nothing at the path, gives a failure note and no plan entry.
    if (i.isFile() || i.isSymLink()) {
        Note(QStringLiteral("> Suppression de : ") + cible);
        ajoute({QString(), cible, m_racine});
    } else {
        Note(QStringLiteral("> Fichier absent - Echec suppression de : ") + cible);
    }
}

// One history file for each year, taken from the year of maintenant, in the given folder.
QString Fn_FichierHistorique(const QString &dossier, const QDateTime &maintenant)
{
    return dossier + QStringLiteral("MAJ_Historique_") + maintenant.toString(QStringLiteral("yyyy")) +
           QStringLiteral(".txt");
}

// Appends by rewriting: the old content and the new text are written together in one atomic
// replacement.
bool AjouteHistorique(const QString &dossier, const QString &texte, const QDateTime &maintenant)
{
    const QString chemin = Fn_FichierHistorique(dossier, maintenant);
    QByteArray octets;
    QFile f(chemin);
    // An existing file that cannot be opened without a link makes the call fail without writing,
    // so earlier history is not lost.
    if (f.exists()) {
        if (!Fn_OuvreSansLien(f, QIODevice::ReadOnly)) return false;
        octets = f.readAll();
        f.close();
    }
    // The new text is encoded in CP1252 and added after the existing bytes unchanged.
    return Fn_EcritFichierAtomique(chemin, octets + Cp1252::encode(texte));
}
