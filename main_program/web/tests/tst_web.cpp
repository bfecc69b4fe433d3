// Web update: the installation script and its history, the list of received
// packages, downloads and uploads against a real FTP server, the statistics
// taken for sending while other workstations store results, the button.
#include "main_program/tests/Outils.h"
#include "main_program/web/tests/ServeurFtp.h"

#include "main_program/boucle/Bilans.h"
#include "common/core/Cp1252.h"
#include "main_program/web/Envoi.h"
#include "main_program/web/FenetreTransfert.h"
#include "common/core/FichiersResultats.h"
#include "common/core/Hasard.h"
#include "main_program/web/Ftp.h"
#include "main_program/web/Installation.h"
#include "main_program/web/MajWeb.h"
#include "main_program/web/ReglagesWeb.h"
#include "main_program/web/Telechargement.h"
#include "common/ui/VerrouFenetre.h"

#include "common/core/FicGestion.h"

#include "main_program/web/Manifeste.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <zip.h>

namespace
{
// One fixed moment is used for every run, expiry check, statistics name and history file, so the
// expected day-based names and the history file of its year do not depend on the clock.
const QDateTime kMaintenant(QDate(2026, 12, 13), QTime(10, 0)); // day 46369 = B521

// "0-0000-0000-0000-PROG-" + id + "-0001-" + expiry + ".zip": the expiry at characters 33 to 36.
QString paquet(const QString &id, const QString &peremption = QStringLiteral("0000"))
{
    // With the default arguments the name has 40 characters, starts with kFiltreMaj, and holds its
    // expiry at index 32: paquet("AAAA") ends in "-0001-0000.zip".
    return QStringLiteral("0-0000-0000-0000-PROG-") + id + QStringLiteral("-0001-") + peremption +
           QStringLiteral(".zip");
}

// Builds an archive on disk with libzip from in-memory members, in the given order, and returns
// its bytes; the temporary folder disappears when the function returns.
QByteArray creeZip(const QList<QPair<QString, QByteArray>> &membres)
{
    QTemporaryDir d;
    const QByteArray chemin = QFile::encodeName(d.path() + QStringLiteral("/p.zip"));
    int err = 0;
    zip_t *z = zip_open(chemin.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    for (const auto &m : membres) {
        // An empty writable buffer source is filled between begin_write and commit_write, then
        // added under the member's UTF-8 name.
        zip_source_t *s = zip_source_buffer_create(nullptr, 0, 0, nullptr);
        zip_source_begin_write(s);
        zip_source_write(s, m.second.constData(), zip_uint64_t(m.second.size()));
        zip_source_commit_write(s);
        zip_file_add(z, m.first.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
    }
    // The archive is written only when it is closed, so its bytes can be read back only after this
    // line.
    zip_close(z);
    return LitOctets(d.path() + QStringLiteral("/p.zip"));
}

// An installation script: lines joined by CR LF, "¬" inside a line.
QByteArray script(const QStringList &lignes)
{
    // CP1252 gives "¬" a single byte, and the final CR LF ends the last line too.
    return Cp1252::encode(lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Journal texts are compared line by line; the expected lists have no empty last element, so each
// text is expected to end without CR LF.
QStringList lignes(const QString &texte) { return texte.split(QStringLiteral("\r\n")); }

// The publisher's keys of the tests, made once.
QByteArray &clePublique()
{
    // Function statics let the default argument of signe and the key file written by init see the
    // pair generated once in initTestCase.
    static QByteArray c;
    return c;
}
QByteArray &cleSecrete()
{
    static QByteArray c;
    return c;
}

// What the publisher does: every file of the server's folder listed in a
// manifest, signed with `cle`.
void signe(const ServeurFtp &s, const QString &dossier = QStringLiteral("maj"), const QByteArray &cle = cleSecrete())
{
    QList<EntreeManifeste> entrees;
    const QString d = s.chemin(dossier) + QLatin1Char('/');
    // Hidden files are listed too, so ".garde" goes into the manifest like any package.
    for (const QString &nom : QDir(d).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        // Skipping the manifest and its signature lets a folder be signed again after a change.
        if (nom == kFichierManifeste || nom == kFichierSignature) continue;
        const QByteArray octets = LitOctets(d + nom);
        // Size and SHA-256 are taken now, so a file changed after this call disagrees with the
        // signed list; several cases build a bad package this way.
        entrees << EntreeManifeste{nom, octets.size(), QCryptographicHash::hash(octets, QCryptographicHash::Sha256)};
    }
    const QByteArray texte = Fn_TexteManifeste(entrees);
    QVERIFY(EcritOctets(d + kFichierManifeste, texte));
    QVERIFY(EcritOctets(d + kFichierSignature, Fn_Signe(texte, cle).toHex() + '\n'));
}

// The server of most tests: TLS, its certificate pinned in the installation's
// settings (then the lines `plus`). False when it did not start or the settings
// could not be written.
bool DemarreTls(ServeurFtp &s, const QString &plus = QString())
{
    // The settings file is replaced, not appended to, and it is written only if the server
    // started.
    return s.demarre() &&
           EcritOctets(Chemins().dossierProgramme + QString::fromLatin1(kFichierReglages),
                       (QStringLiteral("[FTP_CERTIFICAT]") + s.certificat() + QStringLiteral("\r\n") + plus).toUtf8());
}

// A program as an update brings it: a script that says its version.
QByteArray programme(const QString &version) { return "#!/bin/sh\necho " + version.toLatin1() + "\n"; }

// What an installed program says when it runs ("" when it cannot run).
QString lance(const QString &chemin)
{
    QProcess p;
    p.start(chemin, {});
    // Empty on timeout, crash or non-zero exit, so a file that lost its execute bit, or is not a
    // program, shows up as "".
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return QString();
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

int mode(const QString &chemin)
{
    struct stat st {
    };
    // Only permission bits, special bits included, are kept, so results compare with literals such
    // as 0755; the result is -1 when stat fails.
    return ::stat(QFile::encodeName(chemin).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
}

// Every test starts from a new Installation made in init and dropped in cleanup, so files left by
// one test never reach the next.
class TestWeb : public QObject
{
    Q_OBJECT
    std::unique_ptr<Installation> inst;

    ParametresImport parametresImport(const ServeurFtp &s, const QString &dossier = QStringLiteral("maj")) const
    {
        // Packages and the state file go to the same folder, which is why some tests count the
        // state file among the files there.
        return {s.hote(),
                s.utilisateur,
                s.motPasse,
                dossier,
                Chemins().dossierMaj,
                kFiltreMaj,
                Chemins().dossierMaj + kFichierEtatMaj};
    }
    // The scratch folder handed to Execute lies inside the installation.
    QString tampon() const { return inst->chemin(QStringLiteral("tampon/")); }
    // Replaces the temporary root with "<X>" so that history text can be compared with a stored
    // expected file.
    QString normalise(QString t) const { return t.replace(inst->racine.path(), QStringLiteral("<X>")); }

private slots:
    void initTestCase()
    {
        // Messages are captured instead of shown, for the tests that read Messages().
        CaptureMessages();
        CleCryptage = QString::fromUtf8(kCleCryptageDefaut);
        // The publisher key pair is made once for the whole run, and init writes its public half
        // into each new installation.
        QVERIFY(Fn_GenereCles(clePublique(), cleSecrete()));
    }
    void init()
    {
        inst = std::make_unique<Installation>();
        inst->prepare();
        SonActif = false;
        // Cleared so that each test counts only its own messages.
        Messages().clear();
        QDir().mkpath(Chemins().dossierExpWeb);
        QDir().mkpath(Chemins().dossierBilans);
        QDir().mkpath(Chemins().dossierFtp);
        // The key file has a comment line and a word after the hex key, so every download test
        // loads its key from this layout.
        QVERIFY(EcritOctets(Chemins().dossierFtp + kFichierClesEditeur,
                            "# éditeur des tests\n" + clePublique().toHex() + " tests\n"));
    }
    void cleanup() { inst.reset(); }

    // ---- installation script -------------------------------------------------

    void historiqueDeChaqueSorteDeLigne()
    {
        // Files are staged in the scratch folder as an unpacked package would leave them, followed
        // by one script holding every kind of line the installer meets.
        const QString t = tampon();
        QDir().mkpath(t);
        QVERIFY(EcritOctets(t + QStringLiteral("Lx_Neuf.txt"), "neuf"));
        QVERIFY(EcritOctets(t + QStringLiteral("Lx_Vieux.txt"), "nouveau"));
        QVERIFY(EcritOctets(t + QStringLiteral("Lx_Recent.txt"), "du paquet"));
        QVERIFY(EcritOctets(t + QStringLiteral("membre.xml"), "<membre/>"));
        QDir().mkpath(Chemins().dossierProgramme + QStringLiteral("Aides"));
        const QString vieux = Chemins().dossierProgramme + QStringLiteral("Aides/Lx_Vieux.txt");
        QVERIFY(EcritOctets(vieux, "ancien"));
        {
            QFile f(vieux);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The installed copy gets an old file time so that, as the assertions below expect,
            // the packaged copy dated 46360.25 replaces it, while Lx_Recent, written just now,
            // keeps "local" against its package date 40000.
            QVERIFY(f.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(8, 0)), QFileDevice::FileModificationTime));
        }
        const QString recent = Chemins().dossierVolumes + QStringLiteral("Lx_Recent.txt");
        QVERIFY(EcritOctets(recent, "local"));
        QVERIFY(EcritOctets(Chemins().dossierProgramme + QStringLiteral("A_Supprimer.txt"), "x"));
        const QString etab = Chemins().dossierModules + QString::fromLatin1(kFichierEtabCourant);
        // Saved to show that a [SUPPRIME] line climbing out of its root leaves the establishment
        // file as it was.
        const QByteArray etabAvant = LitOctets(etab);
        QVERIFY(EcritOctets(
            t + kScriptInstallation,
            script({
                QStringLiteral(
                    "[RACINE]{lexorama_programme}¬[DATE]2026-12-01¬[NOMBRE]3¬[COMMENTAIRE]Correctifs|Aides revues"),
                QStringLiteral("[FICHIER]Lx_Neuf.txt¬[CHEMIN]Sous\\Dossier\\¬[DATE]46000.5"),
                QStringLiteral("[FICHIER]Lx_Vieux.txt¬[CHEMIN]Aides\\¬[DATE]46360.25"),
                QStringLiteral("[FICHIER]Absent.txt¬[CHEMIN]¬[DATE]46000"),
                QStringLiteral("[SUPPRIME]A_Supprimer.txt"),
                QStringLiteral("[SUPPRIME]Jamais_La.txt"),
                QStringLiteral("[FICHIER]Lx_Neuf.txt¬[CHEMIN]..\\..\\Evasion\\¬[DATE]46000"),
                QStringLiteral("[FICHIER]../Lx_Neuf.txt¬[CHEMIN]¬[DATE]46000"),
                QStringLiteral("[SUPPRIME]Modules\\..\\..\\..\\Lexorama\\Programme\\Modules\\") +
                    QString::fromLatin1(kFichierEtabCourant),
                QStringLiteral("[RACINE]{lexorama_volumes}¬[DATE]V-2026-12¬[NOMBRE]1¬[COMMENTAIRE]"),
                QStringLiteral("[FICHIER]Lx_Recent.txt¬[CHEMIN]¬[DATE]40000"),
                QStringLiteral("[RACINE]{lexorama_membres}¬[DATE]M1¬[NOMBRE]1¬[COMMENTAIRE]Nouveaux élèves"),
                QStringLiteral("[FICHIER]membre.xml¬[CHEMIN]¬[DATE]46000"),
                QStringLiteral("[RACINE]{lexorama_droits}¬[DATE]D1¬[NOMBRE]0¬[COMMENTAIRE]"),
                QStringLiteral("[RACINE]{ailleurs}¬[DATE]X1¬[NOMBRE]0¬[COMMENTAIRE]"),
                QStringLiteral("[FICHIER]Lx_Neuf.txt¬[CHEMIN]¬[DATE]46000"),
                QStringLiteral("Une ligne libre est ignorée"),
            })));

        // Built with kMaintenant because the history text includes the installation day and must
        // match the stored expectation.
        Installateur i(kMaintenant);
        QVERIFY(i.ExecuteScript(t));
        QCOMPARE(normalise(i.Historique()),
                 Cp1252::decode(LitOctets(QStringLiteral(LX_DONNEES_WEB "/historique_paquet.txt"))));
        // and what it did
        QCOMPARE(LitOctets(Chemins().dossierProgramme + QStringLiteral("Sous/Dossier/Lx_Neuf.txt")),
                 QByteArray("neuf"));
        QCOMPARE(LitOctets(vieux), QByteArray("nouveau"));
        QCOMPARE(LitOctets(recent), QByteArray("local"));
        QVERIFY(!QFile::exists(Chemins().dossierProgramme + QStringLiteral("A_Supprimer.txt")));
        QCOMPARE(LitOctets(Chemins().dossierMembres + QStringLiteral("membre.xml")), QByteArray("<membre/>"));
        // the unknown root kept the rights folder
        QCOMPARE(i.Racine(), Chemins().dossierDroits);
        // The file listed after the unknown root lands in the rights folder, the last root that
        // was known.
        QCOMPARE(LitOctets(Chemins().dossierDroits + QStringLiteral("Lx_Neuf.txt")), QByteArray("neuf"));
        // nothing outside its root
        QVERIFY(!QFileInfo::exists(inst->chemin(QStringLiteral("X/Lexorama/Evasion"))));
        // Both the "..\..\Evasion\" path and the "../" name would leave the root, and neither
        // destination exists afterwards.
        QVERIFY(!QFileInfo::exists(inst->chemin(QStringLiteral("X/Evasion"))));
        QCOMPARE(LitOctets(etab), etabAvant);

        // appended to the year's history file
        QVERIFY(AjouteHistorique(Chemins().dossierMaj, QStringLiteral("a\r\n"), kMaintenant));
        QVERIFY(AjouteHistorique(Chemins().dossierMaj, QStringLiteral("b\r\n"), kMaintenant));
        // The second call adds to the first in call order, with nothing in between.
        QCOMPARE(LitOctets(Chemins().dossierMaj + QStringLiteral("MAJ_Historique_2026.txt")), QByteArray("a\r\nb\r\n"));
    }

    // ---- received packages -----------------------------------------------------

    void etatApres60Jours_data()
    {
        // Each row's expiry is compared with B4E5: only "0000" or strictly later values survive,
        // so B4E6 stays and B4E5 goes.
        QTest::addColumn<QString>("peremption");
        QTest::addColumn<bool>("garde");
        // today B521; 60 days earlier B4E5
        QTest::newRow("jamais périmé") << QStringLiteral("0000") << true;
        QTest::newRow("périme dans un an") << QStringLiteral("B6A0") << true;
        QTest::newRow("périmé il y a 59 jours") << QStringLiteral("B4E6") << true;
        QTest::newRow("périmé il y a 60 jours") << QStringLiteral("B4E5") << false;
        QTest::newRow("périmé il y a un an") << QStringLiteral("B3B0") << false;
    }
    void etatApres60Jours()
    {
        QFETCH(QString, peremption);
        QFETCH(bool, garde);
        const QString nom = paquet(QStringLiteral("AAAA"), peremption);
        // Checks that paquet puts the expiry exactly where Fn_PeremptionNom reads it.
        QCOMPARE(Fn_PeremptionNom(nom), peremption);
        QCOMPARE(Fn_EtatConserve({nom}, kMaintenant), garde ? QStringList{nom} : QStringList{});
    }

    // ---- downloads -------------------------------------------------------------

    void nouveauxPaquets()
    {
        ServeurFtp s;
        QVERIFY(DemarreTls(s));
        // Four cases of the listing: a is new; b is matched despite its lower-case "prog" and
        // keeps its B600 expiry; deja is already received; autre fails the prefix filter.
        const QString a = paquet(QStringLiteral("AAAA")),
                      b = QStringLiteral("0-0000-0000-0000-prog-BBBB-0001-B600.zip"),
                      deja = paquet(QStringLiteral("0DEJ")),
                      autre = QStringLiteral("1-0000-0000-0000-DOCS-CCCC-0001-0000.zip");
        const QByteArray za =
            creeZip({{QStringLiteral("Lx_A.txt"), QByteArray(1500, 'a')},
                     {kScriptInstallation,
                      script({QStringLiteral("[RACINE]{lexorama_volumes}¬[DATE]V1¬[NOMBRE]1¬[COMMENTAIRE]"),
                              QStringLiteral("[FICHIER]Lx_A.txt¬[CHEMIN]Neuf\\¬[DATE]46369")})}});
        // b carries no installation script, yet the run still counts as a success.
        const QByteArray zb = creeZip({{QStringLiteral("sans_script.txt"), "b"}});
        s.depose(QStringLiteral("maj/") + a, za);
        s.depose(QStringLiteral("maj/") + b, zb);
        // Neither deja nor autre holds an archive, so the run succeeding also shows they were
        // never fetched.
        s.depose(QStringLiteral("maj/") + deja, "jamais pris");
        s.depose(QStringLiteral("maj/") + autre, "pas pour nous");
        signe(s);
        QDir().mkpath(Chemins().dossierMaj);
        // already received: one for good, one whose expiry is 61 days past
        const QString vieux = paquet(QStringLiteral("VIEU"), QStringLiteral("B4E4"));
        QVERIFY(EcritOctets(Chemins().dossierMaj + kFichierEtatMaj,
                            (deja + QStringLiteral("\r\n") + vieux + QStringLiteral("\r\n")).toLatin1()));

        Deroulement journal;
        Telechargement t(parametresImport(s), journal);
        SessionFtp ftp;
        QVERIFY(t.Execute(ftp, tampon(), kMaintenant));
        // Expected sizes follow 1 + bytes / 1000 in integer division, so a package of a few
        // hundred bytes shows 1 Koctets and one of 300000 bytes shows 301.
        const QStringList attendu = {
            QStringLiteral("> Chargement de la liste des fichiers déjà reçus ;"),
            QStringLiteral("> Ouverture de transfert FTP ;"),
            QStringLiteral("> Connexion établie avec le serveur ;"),
            QStringLiteral("> Entrée dans le dossier source ;"),
            QStringLiteral("> Recherche des fichiers à télécharger ;"),
            QStringLiteral("> Nombre de fichiers à télécharger : 2"),
            QStringLiteral("> Réception de ") + a + QStringLiteral(" ( ") + QString::number(1 + za.size() / 1000) +
                QStringLiteral(" Koctets) ... Réussi"),
            QStringLiteral("> Installation du fichier en cours ;"),
            QStringLiteral("> Réception de ") + b + QStringLiteral(" ( 1 Koctets) ... Réussi"),
            QStringLiteral("> Installation du fichier en cours ;"),
            QStringLiteral("> Téléchargement Terminé."),
        };
        QCOMPARE(lignes(journal.Texte()), attendu);
        QCOMPARE(LitOctets(Chemins().dossierMaj + a), za);
        QCOMPARE(LitOctets(Chemins().dossierMaj + b), zb);
        // The volumes root and the "Neuf\" path of a's script put Lx_A.txt under the volumes
        // folder.
        QCOMPARE(LitOctets(Chemins().dossierVolumes + QStringLiteral("Neuf/Lx_A.txt")), QByteArray(1500, 'a'));
        // the state file after the 60-day rule: the old entry dropped, the new ones after the kept one
        QCOMPARE(LitOctets(Chemins().dossierMaj + kFichierEtatMaj),
                 (deja + QStringLiteral("\r\n") + a + QStringLiteral("\r\n") + b + QStringLiteral("\r\n")).toLatin1());
        QCOMPARE(
            Cp1252::decode(LitOctets(Chemins().dossierMaj + QStringLiteral("MAJ_Historique_2026.txt"))),
            QStringLiteral("Mise à jour d'exercices du V1 installée le 13/12/2026\r\nNombre de fichiers traités : 1\r\n"
                           "> Ajout de : ") +
                Chemins().dossierVolumes + QStringLiteral("Neuf/Lx_A.txt\r\n") + QString(30, QLatin1Char('-')) +
                QStringLiteral("\r\n"));
        // The password never appears in the log.
        QVERIFY(!journal.Texte().contains(s.motPasse));

        // a second run finds nothing new
        Deroulement j2;
        Telechargement t2(parametresImport(s), j2);
        SessionFtp ftp2;
        // Every name is now in the state file, so the second run ends before needing the manifest.
        QVERIFY(t2.Execute(ftp2, tampon(), kMaintenant));
        QVERIFY(j2.Texte().endsWith(
            QStringLiteral("> Recherche des fichiers à télécharger ;\r\n> Aucun nouveau fichier à télécharger.")));
    }

    void echecEtCoupure()
    {
        ServeurFtp s;
        QVERIFY(DemarreTls(s));
        // These names have a three-digit field, yet the expiry still sits at index 32 and reads
        // "0000".
        const QString echec = QStringLiteral("0-0000-0000-0000-PROG-ECHEC-001-0000.zip");
        const QString coupe = QStringLiteral("0-0000-0000-0000-PROG-COUPE-001-0000.zip");
        const QString bon = paquet(QStringLiteral("ZZZZ"));
        const QByteArray zc = creeZip(
            {{QStringLiteral("gros.bin"), QByteArray(20000, 'c')}, {QStringLiteral("x"), QByteArray(9000, 'y')}});
        s.depose(QStringLiteral("maj/") + echec, "e");
        s.depose(QStringLiteral("maj/") + coupe, zc);
        s.depose(QStringLiteral("maj/") + bon, creeZip({{QStringLiteral("b"), "b"}}));
        signe(s);
        QDir().mkpath(Chemins().dossierMaj);
        // An older local copy of coupe, used to see whether a failed reception touches it.
        QVERIFY(EcritOctets(Chemins().dossierMaj + coupe, "ancienne copie"));

        Deroulement journal;
        Telechargement t(parametresImport(s), journal);
        SessionFtp ftp;
        QVERIFY(!t.Execute(ftp, tampon(), kMaintenant));
        const QStringList l = lignes(journal.Texte());
        QVERIFY2(l.contains(QStringLiteral("> Réception de ") + coupe + QStringLiteral(" ( ") +
                            QString::number(1 + zc.size() / 1000) + QStringLiteral(" Koctets) ... Echec")),
                 qPrintable(journal.Texte()));
        QVERIFY(l.contains(QStringLiteral("> Réception de ") + echec + QStringLiteral(" ( 1 Koctets) ... Echec")));
        // One interruption line appears for each of the two failed packages, and the good package
        // still arrives.
        QCOMPARE(l.count(QStringLiteral("Interruption du transfert.")), 2);
        QVERIFY(l.contains(QStringLiteral("> Réception de ") + bon + QStringLiteral(" ( 1 Koctets) ... Réussi")));
        // Failures do not change the closing line; only a cancellation does.
        QCOMPARE(l.last(), QStringLiteral("> Téléchargement Terminé."));
        // a cut-off download leaves the earlier copy whole, and no half file
        QCOMPARE(LitOctets(Chemins().dossierMaj + coupe), QByteArray("ancienne copie"));
        QVERIFY(!QFile::exists(Chemins().dossierMaj + echec));
        const QStringList restes = QDir(Chemins().dossierMaj).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(restes.size(), 3); // the old copy, the good package, the state file
        // failed packages are noted as received all the same
        QCOMPARE(Fn_LitEtat(Chemins().dossierMaj + kFichierEtatMaj), (QStringList{coupe, echec, bon}));
    }

    void refus_data()
    {
        QTest::addColumn<bool>("depot");
        QTest::addColumn<bool>("bonMotPasse");
        QTest::addColumn<QString>("dossier");
        QTest::addColumn<QStringList>("attendu");
        // Every row shows the opening line, then either an immediate refused login or a connection
        // followed by a missing folder; download and upload give the same codes and explanations.
        const QString debut = QStringLiteral("> Ouverture de transfert FTP ;");
        const QString connecte = QStringLiteral("> Connexion établie avec le serveur ;");
        const QString refuse = QStringLiteral("> Le serveur a refusé le nom d'utilisateur ou le mot de passe.");
        const QString introuvable = QStringLiteral("> Le dossier attendu est introuvable sur le serveur.");
        QTest::newRow("réception, mot de passe refusé")
            << false << false << QStringLiteral("maj")
            << QStringList{debut, QStringLiteral("> Problème de connexion. Erreur :  67"), refuse};
        QTest::newRow("réception, dossier absent")
            << false << true << QStringLiteral("nulle\\part")
            << QStringList{debut, connecte, QStringLiteral("> Problème d'accès au dossier. Erreur :  9"), introuvable};
        QTest::newRow("dépôt, mot de passe refusé")
            << true << false << QStringLiteral("depot")
            << QStringList{debut, QStringLiteral("> Problème de connexion. Erreur :  67"), refuse};
        QTest::newRow("dépôt, dossier absent")
            << true << true << QStringLiteral("nulle/part")
            << QStringList{debut, connecte, QStringLiteral("> Problème d'accès au dossier. Erreur :  9"), introuvable};
    }
    void refus()
    {
        QFETCH(bool, depot);
        QFETCH(bool, bonMotPasse);
        QFETCH(QString, dossier);
        QFETCH(QStringList, attendu);
        ServeurFtp s;
        QVERIFY(DemarreTls(s));
        s.depose(QStringLiteral("maj/") + paquet(QStringLiteral("AAAA")), "a");
        s.depose(QStringLiteral("depot/.garde"), "");
        signe(s);
        // The wrong password is the real one with a suffix, so the log check below looks for
        // exactly the string that was sent.
        const QString motPasse = bonMotPasse ? s.motPasse : s.motPasse + QStringLiteral("-faux");
        const QString stat = Chemins().dossierExpWeb + QStringLiteral("G-envoi.txt");
        QVERIFY(EcritOctets(stat, "stat"));
        Deroulement journal;
        SessionFtp ftp;
        bool ok = true;
        if (depot) {
            // Upload parameters in order: host, user, password, folder, clean-up filter (empty
            // here) and the files to send.
            Envoi e({s.hote(), s.utilisateur, motPasse, dossier, QString(), {stat}}, journal);
            ok = e.Execute(ftp, kMaintenant);
        } else {
            ParametresImport p = parametresImport(s, dossier);
            p.motPasse = motPasse;
            Telechargement t(p, journal);
            ok = t.Execute(ftp, tampon(), kMaintenant);
        }
        QVERIFY(!ok);
        QCOMPARE(lignes(journal.Texte()), attendu);
        QVERIFY(!journal.Texte().contains(motPasse));
        // nothing received, nothing sent, nothing noted
        QVERIFY(!QFile::exists(Chemins().dossierMaj + kFichierEtatMaj));
        // ".garde" is hidden, so this listing leaves it out, and an empty list means no upload
        // arrived.
        QCOMPARE(QDir(s.chemin(QStringLiteral("depot"))).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{});
        QVERIFY(QFile::exists(stat));
    }

    void archiveQuiSortDuTampon()
    {
        ServeurFtp s;
        QVERIFY(DemarreTls(s));
        const QString a = paquet(QStringLiteral("EVAD"));
        // One member climbs two folders above the scratch folder; the other stays inside it.
        s.depose(QStringLiteral("maj/") + a,
                 creeZip({{QStringLiteral("../../evade.txt"), "dehors"}, {QStringLiteral("ok.txt"), "dedans"}}));
        signe(s);
        Deroulement journal;
        Telechargement t(parametresImport(s), journal);
        SessionFtp ftp;
        // The result is not checked; only the refusal line in the log and the files on disk matter
        // here.
        t.Execute(ftp, tampon(), kMaintenant);
        QVERIFY(
            journal.Texte().contains(QStringLiteral("> Fichiers de l'archive refusés (hors du dossier de travail) ;")));
        // The inside member is still extracted, so one bad member does not stop the package.
        QVERIFY(QFile::exists(tampon() + QStringLiteral("ok.txt")));
        QVERIFY(!QFile::exists(inst->chemin(QStringLiteral("evade.txt"))));
        QVERIFY(!QFile::exists(QFileInfo(tampon() + QStringLiteral("../../evade.txt")).absoluteFilePath()));
    }

    void annulationPendantUnTelechargement()
    {
        ServeurFtp s;
        QVERIFY(DemarreTls(s));
        const QString a = paquet(QStringLiteral("AAAA")), b = paquet(QStringLiteral("BBBB"));
        s.depose(QStringLiteral("maj/") + a, creeZip({{QStringLiteral("a"), "a"}}));
        // b holds 300000 raw bytes, enough for progress calls to arrive while it moves.
        s.depose(QStringLiteral("maj/") + b, QByteArray(300000, 'b'));
        signe(s);
        Deroulement journal;
        Telechargement t(parametresImport(s), journal);
        QString vu;
        // Returning false once b has moved its first bytes stands for the user pressing cancel.
        t.suivi = [&](const QString &nom, qint64 fait, qint64) {
            vu = nom;
            return !(nom == b && fait > 0); // the user cancels once the second file moves
        };
        SessionFtp ftp;
        QVERIFY(!t.Execute(ftp, tampon(), kMaintenant));
        QVERIFY(t.Annule());
        // The last file the callback heard of is the cancelled one.
        QCOMPARE(vu, b);
        QVERIFY(journal.Texte().contains(QStringLiteral("> Réception de ") + b +
                                         QStringLiteral(" ( 301 Koctets) ... Annulé")));
        // the first one is whole and noted; the cancelled one neither kept nor noted
        QVERIFY(QFile::exists(Chemins().dossierMaj + a));
        QCOMPARE(QDir(Chemins().dossierMaj).entryList(QDir::Files | QDir::Hidden), (QStringList{a, kFichierEtatMaj}));
        QCOMPARE(Fn_LitEtat(Chemins().dossierMaj + kFichierEtatMaj), QStringList{a});
    }

    // ---- uploads ---------------------------------------------------------------

    void envoiEtPeremption()
    {
        ServeurFtp s;
        QVERIFY(DemarreTls(s));
        const QStringList restent = {QStringLiteral("G-4C58-0D2A-91F3-BILA-B521-0A0B-0000.txt"), // never expires
                                     QStringLiteral("G-4C58-0D2A-91F3-BILA-B521-0A0B-B522.txt"), // tomorrow
                                     QStringLiteral("G-4C58-0D2A-91F3-BILA-B521-0A0B-B521.txt"), // today: not past
                                     QStringLiteral("court-B000.txt"), // 36 characters or fewer
                                     QStringLiteral("G-4C58-0D2A-91F3-BILA-B521-0A0B-B000.dat")}; // not matched
        for (const QString &n : restent)
            s.depose(QStringLiteral("depot/") + n, "r");
        // Two names expire before today's B521, at B520 and A000, and only these two are deleted.
        s.depose(QStringLiteral("depot/G-4C58-0D2A-91F3-BILA-B521-0A0B-B520.txt"), "p");
        s.depose(QStringLiteral("depot/G-4C58-0D2A-91F3-BILA-B521-0A0B-A000.txt"), "p");
        // Its expiry B53F is 0x1E = 30 days after B521, which gives the 30-day message checked
        // below.
        const QString nom = QStringLiteral("G-4C58-0D2A-91F3-BILA-B521-1234-B53F.txt");
        const QString source = Chemins().dossierExpWeb + nom;
        QByteArray octets;
        for (int i = 0; i < 256 * 30; ++i)
            octets += char(i & 0xFF); // every byte value: an exact copy
        QVERIFY(EcritOctets(source, octets));

        Deroulement journal;
        // The leading backslash in the folder still reaches "depot", and "*.txt" limits the
        // clean-up, which is why the ".dat" name stays.
        Envoi e({s.hote(), s.utilisateur, s.motPasse, QStringLiteral("\\depot"), QStringLiteral("*.txt"), {source}},
                journal);
        QStringList peremptions;
        e.peremption = [&](const QString &t) { peremptions << t; };
        SessionFtp ftp;
        QVERIFY(e.Execute(ftp, kMaintenant));
        // Clean-up comes before the upload, and A000 is deleted before B520.
        QCOMPARE(lignes(journal.Texte()),
                 (QStringList{QStringLiteral("> Ouverture de transfert FTP ;"),
                              QStringLiteral("> Connexion établie avec le serveur ;"),
                              QStringLiteral("> Analyse du dossier de destination ;"),
                              QStringLiteral("> Recherche des fichiers ayant dépassé la date de péremption ;"),
                              QStringLiteral("> Suppression de G-4C58-0D2A-91F3-BILA-B521-0A0B-A000.txt... Réussi ;"),
                              QStringLiteral("> Suppression de G-4C58-0D2A-91F3-BILA-B521-0A0B-B520.txt... Réussi ;"),
                              QStringLiteral("> Envoi de ") + nom + QStringLiteral(" ( 8 Koctets)... Réussi ;")}));
        QCOMPARE(peremptions,
                 QStringList{QStringLiteral("Le fichier sera disponible pendant 30 jours sur le serveur")});
        QStringList distants = QDir(s.chemin(QStringLiteral("depot"))).entryList(QDir::Files);
        QStringList voulus = restent;
        voulus << nom;
        distants.sort();
        voulus.sort();
        QCOMPARE(distants, voulus);
        // The copy matches byte for byte, all 256 values included.
        QCOMPARE(LitOctets(s.chemin(QStringLiteral("depot/")) + nom), octets);

        // a blank filter: no clean-up at all
        s.depose(QStringLiteral("depot/G-4C58-0D2A-91F3-BILA-B521-0A0B-A000.txt"), "p");
        Deroulement j2;
        Envoi e2({s.hote(), s.utilisateur, s.motPasse, QStringLiteral("depot"), QStringLiteral("  "), {source}}, j2);
        SessionFtp ftp2;
        QVERIFY(e2.Execute(ftp2, kMaintenant));
        QVERIFY(!j2.Texte().contains(QStringLiteral("péremption")));
        QVERIFY(QFile::exists(s.chemin(QStringLiteral("depot/G-4C58-0D2A-91F3-BILA-B521-0A0B-A000.txt"))));
    }

    void annulationPendantUnEnvoi()
    {
        ServeurFtp s;
        QVERIFY(DemarreTls(s));
        s.depose(QStringLiteral("depot/.garde"), "");
        const QString source = Chemins().dossierExpWeb + QStringLiteral("G-4C58-0D2A-91F3-BILA-B521-1234-0000.txt");
        // 2000000 bytes, shown as 2001 Koctets, so the transfer is still running when suivi starts
        // refusing past 100000 bytes.
        QVERIFY(EcritOctets(source, QByteArray(2000000, 's')));
        Deroulement journal;
        Envoi e({s.hote(), s.utilisateur, s.motPasse, QStringLiteral("depot"), QString(), {source}}, journal);
        e.suivi = [](const QString &, qint64 fait, qint64) { return fait < 100000; };
        SessionFtp ftp;
        QVERIFY(!e.Execute(ftp, kMaintenant));
        QVERIFY(journal.Texte().endsWith(QStringLiteral("( 2001 Koctets)... Annulé ;")));
        // nothing half sent stays on the server
        QCOMPARE(QDir(s.chemin(QStringLiteral("depot"))).entryList(QDir::Files), QStringList{});
    }

    void fenetreAnnulee()
    {
        // A transfer window whose work loops on Suivi: a click on cancel at 150 ms must make Suivi
        // return false, and a later click closes the window if it is waiting with Fermer.
        FenetreTransfert f({QStringLiteral("WebImport"), QStringLiteral("T"), QString(), QStringLiteral("&Retour"),
                            QStringLiteral("> début"), false});
        int appels = 0;
        f.Travail = [&appels](FenetreTransfert &w) {
            // a transfer that goes on until the window says stop
            while (w.Suivi(QStringLiteral("gros.zip"), appels * 1000, 1000000) && appels < 500) {
                ++appels;
                QTest::qWait(5);
            }
            return false;
        };
        QTimer::singleShot(150, &f, [&f] { QTest::mouseClick(f.Btn_Annuler, Qt::LeftButton); });
        QTimer::singleShot(800, &f, [&f] {
            if (f.isVisible() && f.Btn_Fermer->isVisible()) QTest::mouseClick(f.Btn_Fermer, Qt::LeftButton);
        });
        f.exec();
        // Fewer than 500 calls shows the loop ended through the cancel, not through its own cap.
        QVERIFY(appels > 0 && appels < 500);
        QVERIFY(!f.Succes());
        QVERIFY(f.Etiq_Transfert->text().startsWith(QStringLiteral("gros.zip : ")));
        QVERIFY(f.Saisie_etat->toPlainText().endsWith(QStringLiteral("> Fermez ensuite cette fenêtre.")));
    }

    // ---- the statistics ----------------------------------------------------------

    void nomEnvoi()
    {
        // The name holds the day B521 at index 22, the number as four hex digits at 27 ("002A"),
        // and "0000" as the expiry at 32.
        const QString n = Fn_NomEnvoi(QString::fromLatin1(kIdEtablissementDefaut), kMaintenant, 0x2A);
        QCOMPARE(n, QStringLiteral("G-4C58-0D2A-91F3-BILA-B521-002A-0000.txt"));
        QCOMPARE(n.mid(32, 4), QStringLiteral("0000"));
        QCOMPARE(Fn_NomEnvoi(QString::fromLatin1(kIdEtablissementDefaut), kMaintenant, 0xBEEF).mid(27, 4),
                 QStringLiteral("BEEF"));
    }

    void seuil_data()
    {
        QTest::addColumn<int>("taille");
        QTest::addColumn<bool>("envoye");
        // The limit is strict: 5000 bytes stay local, and 5001 are taken.
        QTest::newRow("5000 octets") << 5000 << false;
        QTest::newRow("5001 octets") << 5001 << true;
    }
    void seuil()
    {
        QFETCH(int, taille);
        QFETCH(bool, envoye);
        // A fixed seed makes the random part of the name repeatable.
        Aleatoire().seed(7);
        const QString stat = Chemins().dossierExpWeb + QStringLiteral("etablissement-lxbilan-anonyme-B521-0001.txt");
        QVERIFY(EcritOctets(stat, QByteArray(taille, 'l')));
        const EnvoiStatistiques e = PrepareEnvoiStatistiques(kMaintenant);
        QCOMPARE(!e.copie.isEmpty(), envoye);
        // A taken file leaves its place, so it still exists only when it was not taken.
        QCOMPARE(QFile::exists(stat), !envoye);
        if (envoye) {
            QCOMPARE(Fn_NomFichier(e.copie).mid(32, 4), QStringLiteral("0000"));
            QCOMPARE(LitOctets(e.copie), QByteArray(taille, 'l'));
            // not sent: its lines go back; a second run the same day takes another name
            QVERIFY(TermineEnvoiStatistiques(e, false));
            QCOMPARE(LitOctets(stat), QByteArray(taille, 'l'));
            const EnvoiStatistiques e2 = PrepareEnvoiStatistiques(kMaintenant);
            QVERIFY(!e2.copie.isEmpty());
            QVERIFY(Fn_NomFichier(e2.copie) != Fn_NomFichier(e.copie));
            // The two names share their first 27 characters; only the part from index 27 on
            // differs.
            QCOMPARE(Fn_NomFichier(e2.copie).left(27), Fn_NomFichier(e.copie).left(27));
        }
    }

    // Another workstation holds the lock while it appends: the statistics are
    // taken only once its line is in.
    void autrePosteEnregistre()
    {
        const QString stat = Chemins().dossierExpWeb + kPrefixeExport + QStringLiteral("B521-0001.txt");
        QVERIFY(EcritOctets(stat, QByteArray(6000, 'l')));
        // The lock another workstation would hold, taken here without waiting.
        auto autre = std::make_unique<QLockFile>(Chemins().dossierBilans + kFichierVerrouEtablissement);
        QVERIFY(autre->tryLock(0));
        // This timer can fire only if PrepareEnvoiStatistiques lets events run while it waits for
        // the lock; it appends a line, then releases the lock.
        QTimer::singleShot(300, [&] {
            QFile f(stat);
            QVERIFY(f.open(QIODevice::Append));
            f.write("\r\nligne de l'autre poste\r\n");
            f.close();
            autre->unlock();
        });
        const EnvoiStatistiques e = PrepareEnvoiStatistiques(kMaintenant);
        QVERIFY(!e.copie.isEmpty());
        // The copy includes the line written under the lock, so it was taken after the release.
        QVERIFY(LitOctets(e.copie).endsWith("ligne de l'autre poste\r\n"));
    }

    // Results stored while the upload runs are never lost, whether it succeeds or fails.
    void enregistrementPendantEnvoi_data()
    {
        QTest::addColumn<bool>("reussi");
        QTest::newRow("envoi réussi") << true;
        QTest::newRow("envoi refusé") << false;
    }
    void enregistrementPendantEnvoi()
    {
        QFETCH(bool, reussi);
        ServeurFtp s;
        QVERIFY(DemarreTls(s));
        s.depose(QStringLiteral("depot/.garde"), "");
        const QByteArray avant(6000, 'l');
        QVERIFY(EcritOctets(Chemins().dossierExpWeb + kPrefixeExport + QStringLiteral("B521-0001.txt"), avant));
        // The statistics are taken first, as the button does, so results stored afterwards go to a
        // file of their own.
        const EnvoiStatistiques e = PrepareEnvoiStatistiques(kMaintenant);
        QVERIFY(!e.copie.isEmpty());
        Deroulement journal;
        Envoi envoi({s.hote(),
                     s.utilisateur,
                     reussi ? s.motPasse : QStringLiteral("faux"),
                     QStringLiteral("depot"),
                     QString(),
                     {e.copie}},
                    journal);
        bool ecrit = false;
        // what the results storage does on another workstation, while the bytes move
        auto enregistre = [&ecrit] {
            // Runs once: on the first progress call of a good upload, or after a failed login that
            // moved no byte.
            if (ecrit) return;
            ecrit = true;
            auto verrou = Fn_VerrouEtablissement();
            QVERIFY(verrou);
            QString stat = Fn_FichierStatistiques();
            // When no statistics file remains after the copy was taken, a new one is started for
            // the same day.
            if (stat.isEmpty()) stat = Chemins().dossierExpWeb + kPrefixeExport + QStringLiteral("B521-0002.txt");
            QFile f(stat);
            QVERIFY(f.open(QIODevice::Append));
            f.write("nouvelle\r\n");
        };
        envoi.suivi = [&](const QString &, qint64, qint64) {
            enregistre();
            return true;
        };
        SessionFtp ftp;
        const bool ok = envoi.Execute(ftp, kMaintenant);
        if (!ok) enregistre(); // a refused login moves no byte
        QCOMPARE(ok, reussi);
        // The copy is removed in both cases; on failure its lines go back first.
        QVERIFY(TermineEnvoiStatistiques(e, ok));
        QVERIFY(!QFile::exists(e.copie));
        const QString stat = Fn_FichierStatistiques();
        if (reussi) {
            QCOMPARE(LitOctets(s.chemin(QStringLiteral("depot/")) + Fn_NomFichier(e.copie)), avant);
            // After a good upload the file holds only the line stored in the meantime; after a
            // failure the old lines come before it.
            QCOMPARE(LitOctets(stat), QByteArray("nouvelle\r\n"));
        } else {
            QCOMPARE(LitOctets(stat), avant + "nouvelle\r\n");
        }
    }

    // The button end to end: statistics deleted after a good upload, kept after a failed one.
    void bouton_data()
    {
        QTest::addColumn<bool>("bonDepot");
        QTest::newRow("tout réussi") << true;
        QTest::newRow("dépôt refusé") << false;
    }
    void bouton()
    {
        QFETCH(bool, bonDepot);
        ServeurFtp s;
        QVERIFY(DemarreTls(s));
        s.depose(QStringLiteral("maj/") + paquet(QStringLiteral("AAAA")), creeZip({{QStringLiteral("a"), "a"}}));
        s.depose(QStringLiteral("depot/.garde"), "");
        signe(s);
        QDir().mkpath(Chemins().dossierFtp);
        // Both settings files are written the way the installation tools write them, and the
        // failing row gets a wrong upload password.
        QVERIFY(EcritReglagesWeb(Chemins().dossierFtp + kFichierReglagesReception, kCleDossierMaj,
                                 {s.hote(), s.utilisateur, s.motPasse, QStringLiteral("maj")}));
        QVERIFY(EcritReglagesWeb(
            Chemins().dossierFtp + kFichierReglagesDepot, kCleDossierDepot,
            {s.hote(), s.utilisateur, bonDepot ? s.motPasse : QStringLiteral("faux"), QStringLiteral("depot")}));
        // The stored settings do not show the password in clear.
        QVERIFY(!LitOctets(Chemins().dossierFtp + kFichierReglagesDepot).contains(s.motPasse.toLatin1()));
        const QString stat = Chemins().dossierExpWeb + kPrefixeExport + QStringLiteral("B521-0001.txt");
        const QByteArray octets(7000, 's');
        QVERIFY(EcritOctets(stat, octets));
        // the upload window stays open after a failure, until "Fermer"
        QTimer guetteur;
        QString fermee;
        // Every 20 ms, any modal window showing Fermer is closed and its name recorded; only the
        // failed upload window, WebExport, should wait for that click.
        connect(&guetteur, &QTimer::timeout, this, [&fermee] {
            QWidget *w = QApplication::activeModalWidget();
            auto *b = w ? w->findChild<QPushButton *>(QStringLiteral("Btn_Fermer")) : nullptr;
            if (b && b->isVisible()) {
                fermee += w->objectName();
                QTest::mouseClick(b, Qt::LeftButton);
            }
        });
        guetteur.start(20);
        QCOMPARE(ActualiseWeb(nullptr), bonDepot);
        QCOMPARE(fermee, bonDepot ? QString() : QStringLiteral("WebExport"));
        // The whole button ends with one message, whatever mix of results came before it.
        QCOMPARE(Messages().size(), 1);
        QCOMPARE(Messages().first().texte,
                 bonDepot
                     ? QStringLiteral("Mise à jour terminée.")
                     : QStringLiteral("L'ensemble des mises à jour n'a pas pu être réalisé.\r\nEssayez plus tard."));
        QVERIFY(QFile::exists(Chemins().dossierMaj + paquet(QStringLiteral("AAAA"))));
        const QStringList envoyes =
            QDir(s.chemin(QStringLiteral("depot"))).entryList({QStringLiteral("G-*")}, QDir::Files);
        const QStringList locaux = QDir(Chemins().dossierExpWeb).entryList(QDir::Files);
        if (bonDepot) {
            QCOMPARE(envoyes.size(), 1);
            // The copy sent to the server never expires there.
            QCOMPARE(envoyes.first().mid(32, 4), QStringLiteral("0000"));
            QCOMPARE(LitOctets(s.chemin(QStringLiteral("depot/")) + envoyes.first()), octets);
            // A good upload empties the export folder, while a failed one keeps the original file
            // with its bytes.
            QCOMPARE(locaux, QStringList{});
        } else {
            QCOMPARE(envoyes, QStringList{});
            QCOMPARE(locaux, QStringList{Fn_NomFichier(stat)});
            QCOMPARE(LitOctets(stat), octets);
        }
    }

    // ---- the channel: TLS or no login ---------------------------------------------

    // A server that cannot do TLS never sees the account: no USER, no PASS.
    void serveurSansTls_data()
    {
        QTest::addColumn<bool>("depot");
        QTest::newRow("réception") << false;
        QTest::newRow("dépôt") << true;
    }
    void serveurSansTls()
    {
        QFETCH(bool, depot);
        ServeurFtp s;
        // A plain server that cannot do TLS at all.
        QVERIFY(s.demarre(false, ServeurFtp::Clair));
        s.depose(QStringLiteral("maj/") + paquet(QStringLiteral("AAAA")), creeZip({{QStringLiteral("a"), "a"}}));
        s.depose(QStringLiteral("depot/.garde"), "");
        signe(s);
        const QString stat = Chemins().dossierExpWeb + QStringLiteral("G-envoi.txt");
        QVERIFY(EcritOctets(stat, "stat"));
        Deroulement journal;
        SessionFtp ftp;
        if (depot) {
            Envoi e({s.hote(), s.utilisateur, s.motPasse, QStringLiteral("depot"), QString(), {stat}}, journal);
            QVERIFY(!e.Execute(ftp, kMaintenant));
        } else {
            Telechargement t(parametresImport(s), journal);
            QVERIFY(!t.Execute(ftp, tampon(), kMaintenant));
        }
        QCOMPARE(lignes(journal.Texte()),
                 (QStringList{
                     QStringLiteral("> Ouverture de transfert FTP ;"),
                     QStringLiteral("> Problème de connexion. Erreur :  64"),
                     QStringLiteral("> Le serveur ne propose pas de connexion chiffrée : la connexion a été abandonnée "
                                    "sans lui envoyer le mot de passe.")}));
        // The server's journal shows what the client sent: AUTH, and nothing carrying the account.
        // The history check that follows finds the note Execute writes when the connection fails.
        const QStringList vus = s.commandes();
        QVERIFY2(vus.contains(QStringLiteral("AUTH")), qPrintable(vus.join(u' ')));
        QVERIFY(!vus.contains(QStringLiteral("USER")));
        QVERIFY(!vus.contains(QStringLiteral("PASS")));
        QVERIFY(!QFile::exists(Chemins().dossierMaj + paquet(QStringLiteral("AAAA"))));
        QVERIFY(!QFile::exists(Chemins().dossierMaj + kFichierEtatMaj));
        QCOMPARE(QDir(s.chemin(QStringLiteral("depot"))).entryList(QDir::Files), QStringList{});
        // the download keeps why it brought nothing in the updates' history
        if (!depot)
            QVERIFY(Cp1252::decode(LitOctets(Fn_FichierHistorique(Chemins().dossierMaj, kMaintenant)))
                        .contains(QStringLiteral("> Pas de mise à jour, connexion à ") + s.hote() +
                                  QStringLiteral(" impossible : Le serveur ne propose pas de connexion chiffrée")));
    }

    // A server that does TLS but with another certificate than the one pinned,
    // or one that the system's store does not know.
    void certificatRefuse_data()
    {
        QTest::addColumn<bool>("autreEpingle");
        QTest::newRow("autre certificat épinglé") << true;
        QTest::newRow("certificat inconnu du système") << false;
    }
    void certificatRefuse()
    {
        QFETCH(bool, autreEpingle);
        ServeurFtp s;
        QVERIFY(s.demarre());
        s.depose(QStringLiteral("maj/") + paquet(QStringLiteral("AAAA")), creeZip({{QStringLiteral("a"), "a"}}));
        signe(s);
        QVERIFY(FabriqueCertificat(s.prive.path(), QStringLiteral("autre")));
        // Either that other certificate is pinned, or the settings are empty and the system store,
        // which knows neither certificate, is used.
        QVERIFY(EcritOctets(
            Chemins().dossierProgramme + QString::fromLatin1(kFichierReglages),
            autreEpingle
                ? (QStringLiteral("[FTP_CERTIFICAT]") + s.prive.path() + QStringLiteral("/autre.pem\r\n")).toUtf8()
                : QByteArray()));
        Deroulement journal;
        Telechargement t(parametresImport(s), journal);
        SessionFtp ftp;
        QVERIFY(!t.Execute(ftp, tampon(), kMaintenant));
        // The opening line is skipped; error 60 follows with its explanation.
        QCOMPARE(lignes(journal.Texte()).mid(1),
                 (QStringList{
                     QStringLiteral("> Problème de connexion. Erreur :  60"),
                     QStringLiteral("> Le serveur n'a pas pu prouver qu'il est bien le serveur attendu (certificat non "
                                    "reconnu) : la connexion a été abandonnée sans lui envoyer le mot de passe.")}));
        // PASS was never sent.
        QVERIFY(!s.commandes().contains(QStringLiteral("PASS")));
        QVERIFY(!QFile::exists(Chemins().dossierMaj + kFichierEtatMaj));
    }

    // Plain FTP only through the setting, and only towards this computer.
    void enClairSeulementEnLocal_data()
    {
        QTest::addColumn<QString>("hote");
        QTest::addColumn<bool>("local");
        QTest::newRow("127.0.0.1") << QStringLiteral("127.0.0.1:21") << true;
        QTest::newRow("127.8.9.10") << QStringLiteral("127.8.9.10") << true;
        QTest::newRow("::1") << QStringLiteral("[::1]:2121") << true;
        QTest::newRow("réseau de l'école") << QStringLiteral("192.168.1.10:21") << false;
        QTest::newRow("nom") << QStringLiteral("localhost") << false;
        QTest::newRow("faux préfixe") << QStringLiteral("127.0.0.1.example.org") << false;
    }
    void enClairSeulementEnLocal()
    {
        QFETCH(QString, hote);
        QFETCH(bool, local);
        QCOMPARE(Fn_HoteLocal(hote), local);
        // For hosts that are not local, the plain-FTP setting is turned on and the run must still
        // fail, with error 901 right after the opening line.
        if (local) return;
        QVERIFY(EcritOctets(Chemins().dossierProgramme + QString::fromLatin1(kFichierReglages),
                            "[FTP_EN_CLAIR_LOCAL]1\r\n"));
        Deroulement journal;
        Telechargement t({hote, QStringLiteral("u"), QStringLiteral("p"), QString(), Chemins().dossierMaj, kFiltreMaj,
                          Chemins().dossierMaj + kFichierEtatMaj},
                         journal);
        // Read by the constructor, which is why the settings file is written first.
        QVERIFY(t.reglages.securite.enClairLocal);
        SessionFtp ftp;
        QVERIFY(!t.Execute(ftp, tampon(), kMaintenant));
        QCOMPARE(lignes(journal.Texte()).mid(1, 1),
                 QStringList{QStringLiteral("> Problème de connexion. Erreur :  901")});
    }
    void enClairVersServeurLocal()
    {
        ServeurFtp s;
        QVERIFY(s.demarre(false, ServeurFtp::Clair));
        s.depose(QStringLiteral("maj/") + paquet(QStringLiteral("AAAA")), creeZip({{QStringLiteral("a"), "a"}}));
        signe(s);
        QVERIFY(EcritOctets(Chemins().dossierProgramme + QString::fromLatin1(kFichierReglages),
                            "[FTP_EN_CLAIR_LOCAL]1\r\n"));
        Deroulement journal;
        Telechargement t(parametresImport(s), journal);
        SessionFtp ftp;
        QVERIFY2(t.Execute(ftp, tampon(), kMaintenant), qPrintable(journal.Texte()));
        // A local plain server receives no TLS request at all.
        QVERIFY(!s.commandes().contains(QStringLiteral("AUTH")));
        QVERIFY(QFile::exists(Chemins().dossierMaj + paquet(QStringLiteral("AAAA"))));
    }

    // ---- signed updates ----------------------------------------------------------------

    // A signed update brings programs and data: installed with their modes,
    // the programs run; the installation's settings are never replaced.
    void miseAJourSigneeInstallee()
    {
        ServeurFtp s;
        QVERIFY(DemarreTls(s));
        // An old owner-executable program with an old file time is put in place, and the settings
        // file is saved to show it stays untouched.
        const QString pupitre = Chemins().dossierProgramme + QStringLiteral("Lx_Pupitre2");
        QVERIFY(EcritOctets(pupitre, programme(QStringLiteral("ancien"))));
        QVERIFY(QFile::setPermissions(pupitre, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        {
            QFile f(pupitre);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(8, 0)), QFileDevice::FileModificationTime));
        }
        QCOMPARE(lance(pupitre), QStringLiteral("ancien"));
        const QString reglages = Chemins().dossierProgramme + QString::fromLatin1(kFichierReglages);
        const QByteArray reglagesAvant = LitOctets(reglages);
        const QString a = paquet(QStringLiteral("PROG"));
        // The package brings two programs, a help file that starts with "#!", a file named like
        // the settings file, and a script that places them under the program and volumes roots.
        s.depose(QStringLiteral("maj/") + a,
                 creeZip({{QStringLiteral("Lx_Pupitre2"), programme(QStringLiteral("nouveau"))},
                          {QStringLiteral("Lx_ExoNeuf"), programme(QStringLiteral("module"))},
                          {QStringLiteral("Aide.txt"), "#!ceci n'est pas un programme"},
                          {QStringLiteral("Lexorama_Reglages.ini"), "[MOT_PASSE_GENERIQUE]pirate\r\n"},
                          {kScriptInstallation,
                           script({QStringLiteral("[RACINE]{lexorama_programme}¬[DATE]P1¬[NOMBRE]4¬[COMMENTAIRE]"),
                                   QStringLiteral("[FICHIER]Lx_Pupitre2¬[CHEMIN]¬[DATE]46369"),
                                   QStringLiteral("[FICHIER]Lx_ExoNeuf¬[CHEMIN]Modules\\¬[DATE]46369"),
                                   QStringLiteral("[FICHIER]Lexorama_Reglages.ini¬[CHEMIN]¬[DATE]46369"),
                                   QStringLiteral("[RACINE]{lexorama_volumes}¬[DATE]V1¬[NOMBRE]1¬[COMMENTAIRE]"),
                                   QStringLiteral("[FICHIER]Lx_ExoNeuf¬[CHEMIN]Essai\\¬[DATE]46369"),
                                   QStringLiteral("[FICHIER]Aide.txt¬[CHEMIN]¬[DATE]46369")})}}));
        signe(s);
        ::umask(0077); // a strict umask changes nothing to the modes set
        Deroulement journal;
        Telechargement t(parametresImport(s), journal);
        SessionFtp ftp;
        const bool ok = t.Execute(ftp, tampon(), kMaintenant);
        ::umask(0022);
        QVERIFY2(ok, qPrintable(journal.Texte()));
        QCOMPARE(lance(pupitre), QStringLiteral("nouveau"));
        QCOMPARE(lance(Chemins().dossierModules + QStringLiteral("Lx_ExoNeuf")), QStringLiteral("module"));
        // The mode is 0755 despite the 0077 umask in force during the run.
        QCOMPARE(mode(pupitre), 0755);
        QCOMPARE(mode(Chemins().dossierModules + QStringLiteral("Lx_ExoNeuf")), 0755);
        // outside the program folder nothing is made a program
        QCOMPARE(mode(Chemins().dossierVolumes + QStringLiteral("Essai/Lx_ExoNeuf")), 0644);
        QCOMPARE(mode(Chemins().dossierVolumes + QStringLiteral("Aide.txt")), 0644);
        // The settings line is refused, and the file is left byte for byte as before.
        QCOMPARE(LitOctets(reglages), reglagesAvant);
        const QString historique = Cp1252::decode(LitOctets(Fn_FichierHistorique(Chemins().dossierMaj, kMaintenant)));
        QVERIFY(historique.contains(
            QStringLiteral("> Ligne refusée, les réglages de l'installation ne sont jamais remplacés par une "
                           "mise à jour : [FICHIER]Lexorama_Reglages.ini")));
        // nothing staged is left behind
        QCOMPARE(QDir(Chemins().dossierProgramme).entryList({QStringLiteral(".*lxmaj*")}, QDir::Files | QDir::Hidden),
                 QStringList{});
        // No installation journal is left once the run ends.
        QVERIFY(!QFile::exists(Chemins().dossierMaj + kJournalInstallation));
    }

    // Whatever the publisher did not sign is refused, logged, and leaves the
    // old programs running; a refused package is asked for again next time.
    void paquetNonSigne_data()
    {
        // Each case breaks one link of the chain: the package bytes, its place in the signed list,
        // its size, the signing key, the list itself, or the installed key.
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("raison");
        QTest::newRow("un octet changé") << QStringLiteral("octet")
                                         << QStringLiteral("> Le fichier %1 est refusé : son contenu n'est pas celui "
                                                           "que l'éditeur a signé (fichier modifié ou abîmé).");
        QTest::newRow("absent de la liste signée")
            << QStringLiteral("absent")
            << QStringLiteral("> Le fichier %1 est refusé : il ne figure pas dans la liste signée des mises à jour.");
        QTest::newRow("plus gros que la liste")
            << QStringLiteral("gros")
            << QStringLiteral(
                   "> Le fichier %1 est refusé : sa taille sur le serveur n'est pas celle de la liste signée.");
        QTest::newRow("signé par une autre clé")
            << QStringLiteral("cle")
            << QStringLiteral("> Aucune mise à jour n'est téléchargée : la signature de la liste des mises à jour "
                              "n'est pas celle de l'éditeur.");
        QTest::newRow("liste absente")
            << QStringLiteral("liste")
            << QStringLiteral(
                   "> Aucune mise à jour n'est téléchargée : la liste signée des mises à jour est absente du serveur.");
        QTest::newRow("aucune clé installée")
            << QStringLiteral("sans cle")
            << QStringLiteral("> Aucune mise à jour n'est téléchargée : la clé de l'éditeur, qui permet de vérifier "
                              "les mises à jour, manque dans l'installation.");
    }
    void paquetNonSigne()
    {
        QFETCH(QString, cas);
        QFETCH(QString, raison);
        ServeurFtp s;
        QVERIFY(DemarreTls(s));
        const QString pupitre = Chemins().dossierProgramme + QStringLiteral("Lx_Pupitre2");
        QVERIFY(EcritOctets(pupitre, programme(QStringLiteral("ancien"))));
        QVERIFY(QFile::setPermissions(pupitre, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString a = paquet(QStringLiteral("PROG"));
        QByteArray zip =
            creeZip({{QStringLiteral("Lx_Pupitre2"), programme(QStringLiteral("pirate"))},
                     {kScriptInstallation, script({QStringLiteral("[FICHIER]Lx_Pupitre2¬[CHEMIN]¬[DATE]99999")})}});
        // "absent": the list is signed before the package is put beside it
        s.depose(cas == QStringLiteral("absent") ? QStringLiteral("maj/.garde") : QStringLiteral("maj/") + a, zip);
        QByteArray autreSecrete, autrePublique;
        QVERIFY(Fn_GenereCles(autrePublique, autreSecrete));
        signe(s, QStringLiteral("maj"), cas == QStringLiteral("cle") ? autreSecrete : cleSecrete());
        if (cas == QStringLiteral("octet")) {
            // Flips one bit in the middle of the archive after signing: same size, different
            // SHA-256.
            zip[zip.size() / 2] = char(zip[zip.size() / 2] ^ 0x01);
            s.depose(QStringLiteral("maj/") + a, zip);
        } else if (cas == QStringLiteral("absent")) {
            s.depose(QStringLiteral("maj/") + a, zip);
        } else if (cas == QStringLiteral("gros")) {
            // Ten extra bytes make the listed size differ from the signed one, so the size check
            // is the first to fail.
            s.depose(QStringLiteral("maj/") + a, zip + QByteArray(10, 'x'));
        } else if (cas == QStringLiteral("liste")) {
            QVERIFY(QFile::remove(s.chemin(QStringLiteral("maj/") + kFichierManifeste)));
        } else if (cas == QStringLiteral("sans cle")) {
            QVERIFY(QFile::remove(Chemins().dossierFtp + kFichierClesEditeur));
        }
        Deroulement journal;
        Telechargement t(parametresImport(s), journal);
        SessionFtp ftp;
        QVERIFY(!t.Execute(ftp, tampon(), kMaintenant));
        QVERIFY2(lignes(journal.Texte()).contains(raison.arg(a)), qPrintable(journal.Texte()));
        // The old program still runs, the package is not kept, and it stays out of the state file
        // so it is fetched again next time.
        QCOMPARE(lance(pupitre), QStringLiteral("ancien"));
        QVERIFY(!QFile::exists(Chemins().dossierMaj + a));
        QVERIFY(!Fn_LitEtat(Chemins().dossierMaj + kFichierEtatMaj).contains(a));
        // the history keeps the name and the reason
        QVERIFY(Cp1252::decode(LitOctets(Fn_FichierHistorique(Chemins().dossierMaj, kMaintenant)))
                    .contains(QStringLiteral(" refusé")));
    }

    // Caps of the settings: one file, one update, what a package unpacks to.
    void plafonds_data()
    {
        QTest::addColumn<QString>("reglage");
        QTest::addColumn<int>("paquets");
        QTest::addColumn<bool>("bombe");
        QTest::addColumn<QString>("raison");
        // Caps are in MiB, and each package holds 1500 KiB (1536000 bytes) of random data, which
        // hardly compresses, so it is over 1048576 bytes.
        QTest::newRow("un fichier trop gros")
            << QStringLiteral("[MAJ_MAX_FICHIER_MO]1") << 1 << false
            << QStringLiteral("il dépasse la taille permise pour un fichier de mise à jour");
        QTest::newRow("une mise à jour trop grosse")
            << QStringLiteral("[MAJ_MAX_TOTAL_MO]2") << 2 << false
            << QStringLiteral("il dépasse la taille permise pour l'ensemble d'une mise à jour");
        // Three MiB of zeros compress into a small package that passes the download checks but is
        // over the 1 MiB member cap once unpacked.
        QTest::newRow("une archive qui gonfle") << QStringLiteral("[MAJ_MAX_FICHIER_MO]1") << 1 << true
                                                << QStringLiteral("dépasse 1 Mo une fois décompressé");
    }
    void plafonds()
    {
        QFETCH(QString, reglage);
        QFETCH(int, paquets);
        QFETCH(bool, bombe);
        QFETCH(QString, raison);
        ServeurFtp s;
        // The cap line is added to the settings after the pinned certificate.
        QVERIFY(DemarreTls(s, reglage + QStringLiteral("\r\n")));
        QByteArray hasard(1500 * 1024, '\0');
        for (qsizetype i = 0; i < hasard.size(); ++i)
            hasard[i] = char(QRandomGenerator::global()->generate());
        const QByteArray contenu = bombe ? QByteArray(3 * 1024 * 1024, '\0') : hasard;
        const QString script1 = QStringLiteral("[RACINE]{lexorama_volumes}¬[DATE]V¬[NOMBRE]1¬[COMMENTAIRE]");
        for (int i = 0; i < paquets; ++i)
            s.depose(QStringLiteral("maj/") + paquet(QStringLiteral("GRO") + QString::number(i)),
                     creeZip({{QStringLiteral("gros.bin"), contenu},
                              {kScriptInstallation,
                               script({script1, QStringLiteral("[FICHIER]gros.bin¬[CHEMIN]¬[DATE]46369")})}}));
        signe(s);
        Deroulement journal;
        Telechargement t(parametresImport(s), journal);
        SessionFtp ftp;
        QVERIFY(!t.Execute(ftp, tampon(), kMaintenant));
        QVERIFY2(journal.Texte().contains(raison), qPrintable(journal.Texte()));
        // a second package within the caps still comes (the update cap), the rest nowhere
        QCOMPARE(QFile::exists(Chemins().dossierVolumes + QStringLiteral("gros.bin")), paquets == 2);
        // Row two: 1536000 + 1536000 is more than 2097152, so GRO1 is refused while GRO0 installs.
        // In the bomb row GRO0 stays on disk because it was received but not installed.
        QCOMPARE(QFile::exists(Chemins().dossierMaj + paquet(QStringLiteral("GRO0"))), paquets == 2 || bombe);
    }

    // A kill at any moment of an installation leaves the old programs or the
    // new ones: the process doing it is killed at every step in turn, and at
    // random moments, then the next start settles it.
    void coupureInstallation()
    {
        const QString t = tampon();
        // Four programs, three of them in Modules, each padded with 400000 bytes, are installed by
        // one script that also deletes an old module.
        const QStringList noms = {QStringLiteral("Lx_Pupitre2"), QStringLiteral("Modules/Lx_ExoA"),
                                  QStringLiteral("Modules/Lx_ExoB"), QStringLiteral("Modules/RevueBilans")};
        QDir().mkpath(t);
        QStringList lignesScript = {QStringLiteral("[RACINE]{lexorama_programme}¬[DATE]P¬[NOMBRE]5¬[COMMENTAIRE]")};
        for (const QString &n : noms) {
            const QString f = Fn_NomFichier(n);
            QVERIFY(EcritOctets(t + f, programme(QStringLiteral("nouveau")) + QByteArray(400000, '#')));
            lignesScript << QStringLiteral("[FICHIER]") + f + QStringLiteral("¬[CHEMIN]") +
                                (n.contains(QLatin1Char('/')) ? QStringLiteral("Modules\\") : QString()) +
                                QStringLiteral("¬[DATE]46369");
        }
        lignesScript << QStringLiteral("[SUPPRIME]Modules\\Lx_ExoVieux");
        QVERIFY(EcritOctets(t + kScriptInstallation, script(lignesScript)));
        // Puts back the old versions with an old file time, and the old module, before each run.
        auto remetAncien = [&] {
            for (const QString &n : noms) {
                const QString c = Chemins().dossierProgramme + n;
                QVERIFY(EcritOctets(c, programme(QStringLiteral("ancien"))));
                QVERIFY(QFile::setPermissions(c, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
                QFile f(c);
                QVERIFY(f.open(QIODevice::ReadWrite));
                QVERIFY(f.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(8, 0)), QFileDevice::FileModificationTime));
            }
            QVERIFY(EcritOctets(Chemins().dossierModules + QStringLiteral("Lx_ExoVieux"),
                                programme(QStringLiteral("ancien"))));
        };
        // Every program says the same version, and the old module is there only with the old ones.
        auto version = [&]() -> QString {
            QSet<QString> v;
            for (const QString &n : noms)
                v.insert(lance(Chemins().dossierProgramme + n));
            const bool vieux = QFile::exists(Chemins().dossierModules + QStringLiteral("Lx_ExoVieux"));
            // Mixed versions, or an old module whose presence disagrees with the version, give
            // "mélange".
            if (v.size() != 1 || (*v.begin() == QStringLiteral("ancien")) != vieux) return QStringLiteral("mélange");
            return *v.begin();
        };
        auto enfant = [&](int arret, QProcess &p) {
            // The child gets the modules folder, the scratch folder and the step at which it kills
            // itself; 0 means never.
            p.start(QStringLiteral(LX_ENFANT_INSTALLATION), {Chemins().dossierModules, t, QString::number(arret)});
            QVERIFY(p.waitForStarted(5000));
        };
        QMap<QString, int> vus;
        int etapes = 0;
        // Stops at step 1, 2 and so on until the child finishes without being killed; a child that
        // finishes when told to stop at 14 ran 13 steps.
        for (int arret = 1; arret < 40; ++arret) {
            remetAncien();
            QProcess p;
            enfant(arret, p);
            QVERIFY(p.waitForFinished(30000));
            const bool tue = p.exitStatus() == QProcess::CrashExit;
            if (!tue) {
                etapes = arret - 1;
                QCOMPARE(p.exitCode(), 0);
                QCOMPARE(version(), QStringLiteral("nouveau"));
                break;
            }
            const bool journal = QFile::exists(Chemins().dossierMaj + kJournalInstallation);
            // Recovery must report work exactly when an installation journal was left behind.
            QVERIFY(ReprendInstallationInterrompue() == journal);
            const QString v = version();
            QVERIFY2(v != QStringLiteral("mélange"), qPrintable(QStringLiteral("arrêt à l'étape %1").arg(arret)));
            ++vus[v];
            QCOMPARE(
                QDir(Chemins().dossierProgramme).entryList({QStringLiteral(".*lxmaj*")}, QDir::Files | QDir::Hidden),
                QStringList{});
            QCOMPARE(QDir(Chemins().dossierModules).entryList({QStringLiteral(".*lxmaj*")}, QDir::Files | QDir::Hidden),
                     QStringList{});
        }
        // staging, switch, renames, deletion, end: every one was cut once
        QVERIFY2(etapes >= 2 * noms.size() + 3, qPrintable(QString::number(etapes)));
        // With four files the step check above needs at least 2 × 4 + 3 = 11 steps, and each
        // outcome must also be seen at least four times.
        QVERIFY(vus.value(QStringLiteral("ancien")) >= noms.size());
        QVERIFY(vus.value(QStringLiteral("nouveau")) >= noms.size());
        // and killed from outside, whenever it happens to be
        for (int essai = 0; essai < 6; ++essai) {
            remetAncien();
            QProcess p;
            enfant(0, p);
            // A random delay under 60 ms comes before the kill from outside.
            QTest::qWait(int(QRandomGenerator::global()->bounded(60)));
            p.kill();
            // the child may have finished before the kill (waitForFinished is then false)
            QVERIFY(p.state() == QProcess::NotRunning || p.waitForFinished(30000));
            ReprendInstallationInterrompue();
            const QString v = version();
            QVERIFY2(v != QStringLiteral("mélange"), qPrintable(QStringLiteral("essai %1").arg(essai)));
        }
    }

    // ---- secrets and messages ------------------------------------------------------------

    // The password file is readable by its owner only, whatever the umask
    // and even when an older copy was readable by all.
    void motDePasseProtege()
    {
        const QString chemin = Chemins().dossierFtp + kFichierReglagesReception;
        QVERIFY(EcritOctets(chemin, "ancien"));
        QVERIFY(
            QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        ::umask(0);
        const bool ok = EcritReglagesWeb(
            chemin, kCleDossierMaj, {QStringLiteral("h"), QStringLiteral("u"), QStringLiteral("secret"), QString()});
        ::umask(0022);
        QVERIFY(ok);
        QCOMPARE(mode(chemin), 0600);
        QCOMPARE(Fn_LitReglagesWeb(chemin, kCleDossierMaj).motPasse, QStringLiteral("secret"));
        // The file is scrambled: the password does not appear in its raw bytes.
        QVERIFY(!LitOctets(chemin).contains("secret"));
    }

    // "MAJ Web" on a fresh installation: one message saying what to do, no
    // path; the history names the file.
    void reglagesAbsents_data()
    {
        QTest::addColumn<bool>("abimes");
        QTest::newRow("absents") << false;
        QTest::newRow("abîmés") << true;
    }
    void reglagesAbsents()
    {
        QFETCH(bool, abimes);
        // The updates folder is removed first, so the history file found later was made by this
        // run.
        QDir(Chemins().dossierMaj).removeRecursively();
        // Unscrambled text stands for damaged settings.
        if (abimes) QVERIFY(EcritOctets(Chemins().dossierFtp + kFichierReglagesReception, "pas du tout brouillé"));
        QVERIFY(!ActualiseWeb(nullptr));
        QCOMPARE(Messages().size(), 1);
        const QString texte = Messages().first().texte;
        QVERIFY(texte.contains(abimes ? QStringLiteral("abîmés") : QStringLiteral("n'est pas encore réglée")));
        QVERIFY(texte.contains(QStringLiteral("demandez à la personne qui s'occupe des ordinateurs")));
        // The message shown contains neither a slash nor the file name.
        QVERIFY(!texte.contains(QLatin1Char('/')));
        QVERIFY(!texte.contains(kFichierReglagesReception));
        // ActualiseWeb uses the clock, so the history file is looked up with the current time.
        QVERIFY(Cp1252::decode(LitOctets(Fn_FichierHistorique(Chemins().dossierMaj, QDateTime::currentDateTime())))
                    .contains(QStringLiteral("> MAJ Web impossible : ") + kFichierReglagesReception));
    }

    // ---- the publisher's tool --------------------------------------------------------------

    // Keys made and a folder signed by the tool are what an installation
    // accepts; the tool's own check finds a changed byte.
    void outilSignature()
    {
        QTemporaryDir editeur;
        const QString secrete = editeur.path() + QStringLiteral("/editeur.cle");
        const QString publiques = Chemins().dossierFtp + kFichierClesEditeur;
        QVERIFY(QFile::remove(publiques));
        auto outil = [](const QStringList &args) {
            QProcess p;
            p.start(QStringLiteral(LX_SIGNATURE), args);
            // The tool's exit code, or -1 when it times out or does not exit normally.
            return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        };
        QCOMPARE(outil({QStringLiteral("cles"), secrete, publiques}), 0);
        QCOMPARE(mode(secrete), 0600);
        QCOMPARE(outil({QStringLiteral("cles"), secrete, publiques}), 1); // never replaced
        // The key file still holds a single key after the refused second creation.
        QCOMPARE(Fn_ChargeClesPubliques(publiques).size(), 1);
        ServeurFtp s;
        QVERIFY(DemarreTls(s));
        const QString a = paquet(QStringLiteral("OUTI"));
        s.depose(QStringLiteral("maj/") + a,
                 creeZip({{QStringLiteral("o.txt"), "outil"},
                          {kScriptInstallation,
                           script({QStringLiteral("[RACINE]{lexorama_volumes}¬[DATE]V¬[NOMBRE]1¬[COMMENTAIRE]"),
                                   QStringLiteral("[FICHIER]o.txt¬[CHEMIN]¬[DATE]46369")})}}));
        QCOMPARE(outil({QStringLiteral("signe"), s.chemin(QStringLiteral("maj")), secrete}), 0);
        QCOMPARE(outil({QStringLiteral("verifie"), publiques, s.chemin(QStringLiteral("maj"))}), 0);
        Deroulement journal;
        Telechargement t(parametresImport(s), journal);
        SessionFtp ftp;
        QVERIFY2(t.Execute(ftp, tampon(), kMaintenant), qPrintable(journal.Texte()));
        QCOMPARE(LitOctets(Chemins().dossierVolumes + QStringLiteral("o.txt")), QByteArray("outil"));
        QByteArray z = LitOctets(s.chemin(QStringLiteral("maj/") + a));
        // One changed byte, which the tool's own check then finds.
        z[10] = char(z[10] ^ 0x20);
        s.depose(QStringLiteral("maj/") + a, z);
        QCOMPARE(outil({QStringLiteral("verifie"), publiques, s.chemin(QStringLiteral("maj"))}), 1);
    }
};

// Qt Test runs initTestCase once, then each private slot with init before it and cleanup after it.
QTEST_MAIN(TestWeb)
#include "tst_web.moc"
