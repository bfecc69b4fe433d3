// Web update: the installation script and its history, the list of received
// packages, downloads and uploads against a real FTP server, the statistics
// taken for sending while other workstations store results, the button.
#include "Outils.h"
#include "ServeurFtp.h"

#include "Bilans.h"
#include "Cp1252.h"
#include "Envoi.h"
#include "FenetreTransfert.h"
#include "FichiersResultats.h"
#include "Hasard.h"
#include "Ftp.h"
#include "Installation.h"
#include "MajWeb.h"
#include "ReglagesWeb.h"
#include "Telechargement.h"

#include "FicGestion.h"

#include <QLabel>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <memory>
#include <zip.h>

namespace {
const QDateTime kMaintenant(QDate(2026, 12, 13), QTime(10, 0));   // day 46369 = B521

// "0-0000-0000-0000-PROG-" + id + "-0001-" + expiry + ".zip": the expiry at characters 33 to 36.
QString paquet(const QString &id, const QString &peremption = QStringLiteral("0000"))
{
    return QStringLiteral("0-0000-0000-0000-PROG-") + id + QStringLiteral("-0001-") + peremption + QStringLiteral(".zip");
}

QByteArray creeZip(const QList<QPair<QString, QByteArray>> &membres)
{
    QTemporaryDir d;
    const QByteArray chemin = QFile::encodeName(d.path() + QStringLiteral("/p.zip"));
    int err = 0;
    zip_t *z = zip_open(chemin.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    for (const auto &m : membres) {
        zip_source_t *s = zip_source_buffer_create(nullptr, 0, 0, nullptr);
        zip_source_begin_write(s);
        zip_source_write(s, m.second.constData(), zip_uint64_t(m.second.size()));
        zip_source_commit_write(s);
        zip_file_add(z, m.first.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
    }
    zip_close(z);
    return LitOctets(d.path() + QStringLiteral("/p.zip"));
}

// An installation script: lines joined by CR LF, "¬" inside a line.
QByteArray script(const QStringList &lignes) { return Cp1252::encode(lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }

QStringList lignes(const QString &texte) { return texte.split(QStringLiteral("\r\n")); }
}

class TestWeb : public QObject {
    Q_OBJECT
    std::unique_ptr<Installation> inst;

    ParametresImport parametresImport(const ServeurFtp &s, const QString &dossier = QStringLiteral("maj")) const
    {
        return {s.hote(), s.utilisateur, s.motPasse, dossier, Ch_DossierMaj, kFiltreMaj, Ch_DossierMaj + kFichierEtatMaj};
    }
    QString tampon() const { return inst->chemin(QStringLiteral("tampon/")); }
    QString normalise(QString t) const { return t.replace(inst->racine.path(), QStringLiteral("<X>")); }

private slots:
    void initTestCase()
    {
        CaptureMessages();
        CleCryptage = QString::fromUtf8(kCleCryptageDefaut);
    }
    void init()
    {
        inst = std::make_unique<Installation>();
        inst->prepare();
        SonActif = false;
        Messages().clear();
        QDir().mkpath(Ch_DossierExpWeb);
        QDir().mkpath(Ch_DossierBilans);
    }
    void cleanup() { inst.reset(); }

    // ---- installation script -------------------------------------------------

    void historiqueDeChaqueSorteDeLigne()
    {
        const QString t = tampon();
        QDir().mkpath(t);
        QVERIFY(EcritOctets(t + QStringLiteral("Lx_Neuf.txt"), "neuf"));
        QVERIFY(EcritOctets(t + QStringLiteral("Lx_Vieux.txt"), "nouveau"));
        QVERIFY(EcritOctets(t + QStringLiteral("Lx_Recent.txt"), "du paquet"));
        QVERIFY(EcritOctets(t + QStringLiteral("membre.xml"), "<membre/>"));
        QDir().mkpath(Ch_DossierProgramme + QStringLiteral("Aides"));
        const QString vieux = Ch_DossierProgramme + QStringLiteral("Aides/Lx_Vieux.txt");
        QVERIFY(EcritOctets(vieux, "ancien"));
        {
            QFile f(vieux);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(8, 0)), QFileDevice::FileModificationTime));
        }
        const QString recent = Ch_DossierVolumes + QStringLiteral("Lx_Recent.txt");
        QVERIFY(EcritOctets(recent, "local"));
        QVERIFY(EcritOctets(Ch_DossierProgramme + QStringLiteral("A_Supprimer.txt"), "x"));
        const QString etab = Ch_DossierModules + QString::fromLatin1(kFichierEtabCourant);
        const QByteArray etabAvant = LitOctets(etab);
        QVERIFY(EcritOctets(t + kScriptInstallation, script({
            QStringLiteral("[RACINE]{lexorama_programme}¬[DATE]2026-12-01¬[NOMBRE]3¬[COMMENTAIRE]Correctifs|Aides revues"),
            QStringLiteral("[FICHIER]Lx_Neuf.txt¬[CHEMIN]Sous\\Dossier\\¬[DATE]46000.5"),
            QStringLiteral("[FICHIER]Lx_Vieux.txt¬[CHEMIN]Aides\\¬[DATE]46360.25"),
            QStringLiteral("[FICHIER]Absent.txt¬[CHEMIN]¬[DATE]46000"),
            QStringLiteral("[SUPPRIME]A_Supprimer.txt"),
            QStringLiteral("[SUPPRIME]Jamais_La.txt"),
            QStringLiteral("[FICHIER]Lx_Neuf.txt¬[CHEMIN]..\\..\\Evasion\\¬[DATE]46000"),
            QStringLiteral("[FICHIER]../Lx_Neuf.txt¬[CHEMIN]¬[DATE]46000"),
            QStringLiteral("[SUPPRIME]Modules\\..\\..\\..\\Lexorama\\Programme\\Modules\\") + QString::fromLatin1(kFichierEtabCourant),
            QStringLiteral("[RACINE]{lexorama_volumes}¬[DATE]V-2026-12¬[NOMBRE]1¬[COMMENTAIRE]"),
            QStringLiteral("[FICHIER]Lx_Recent.txt¬[CHEMIN]¬[DATE]40000"),
            QStringLiteral("[RACINE]{lexorama_membres}¬[DATE]M1¬[NOMBRE]1¬[COMMENTAIRE]Nouveaux élèves"),
            QStringLiteral("[FICHIER]membre.xml¬[CHEMIN]¬[DATE]46000"),
            QStringLiteral("[RACINE]{lexorama_droits}¬[DATE]D1¬[NOMBRE]0¬[COMMENTAIRE]"),
            QStringLiteral("[RACINE]{ailleurs}¬[DATE]X1¬[NOMBRE]0¬[COMMENTAIRE]"),
            QStringLiteral("[FICHIER]Lx_Neuf.txt¬[CHEMIN]¬[DATE]46000"),
            QStringLiteral("Une ligne libre est ignorée"),
        })));

        Installateur i(kMaintenant);
        QVERIFY(i.ExecuteScript(t));
        QCOMPARE(normalise(i.Historique()),
                 Cp1252::decode(LitOctets(QStringLiteral(LX_DONNEES_WEB "/historique_paquet.txt"))));
        // and what it did
        QCOMPARE(LitOctets(Ch_DossierProgramme + QStringLiteral("Sous/Dossier/Lx_Neuf.txt")), QByteArray("neuf"));
        QCOMPARE(LitOctets(vieux), QByteArray("nouveau"));
        QCOMPARE(LitOctets(recent), QByteArray("local"));
        QVERIFY(!QFile::exists(Ch_DossierProgramme + QStringLiteral("A_Supprimer.txt")));
        QCOMPARE(LitOctets(Ch_DossierMembres + QStringLiteral("membre.xml")), QByteArray("<membre/>"));
        // the unknown root kept the rights folder
        QCOMPARE(i.Racine(), Ch_DossierDroits);
        QCOMPARE(LitOctets(Ch_DossierDroits + QStringLiteral("Lx_Neuf.txt")), QByteArray("neuf"));
        // nothing outside its root
        QVERIFY(!QFileInfo::exists(inst->chemin(QStringLiteral("X/Lexorama/Evasion"))));
        QVERIFY(!QFileInfo::exists(inst->chemin(QStringLiteral("X/Evasion"))));
        QCOMPARE(LitOctets(etab), etabAvant);

        // appended to the year's history file
        QVERIFY(AjouteHistorique(Ch_DossierMaj, QStringLiteral("a\r\n"), kMaintenant));
        QVERIFY(AjouteHistorique(Ch_DossierMaj, QStringLiteral("b\r\n"), kMaintenant));
        QCOMPARE(LitOctets(Ch_DossierMaj + QStringLiteral("MAJ_Historique_2026.txt")), QByteArray("a\r\nb\r\n"));
    }

    // ---- received packages -----------------------------------------------------

    void etatApres60Jours_data()
    {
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
        QCOMPARE(Fn_PeremptionNom(nom), peremption);
        QCOMPARE(Fn_EtatConserve({nom}, kMaintenant), garde ? QStringList{nom} : QStringList{});
    }

    // ---- downloads -------------------------------------------------------------

    void nouveauxPaquets()
    {
        ServeurFtp s;
        QVERIFY(s.demarre());
        const QString a = paquet(QStringLiteral("AAAA")), b = QStringLiteral("0-0000-0000-0000-prog-BBBB-0001-B600.zip"),
                      deja = paquet(QStringLiteral("0DEJ")), autre = QStringLiteral("1-0000-0000-0000-DOCS-CCCC-0001-0000.zip");
        const QByteArray za = creeZip({{QStringLiteral("Lx_A.txt"), QByteArray(1500, 'a')},
                                       {kScriptInstallation, script({QStringLiteral("[RACINE]{lexorama_volumes}¬[DATE]V1¬[NOMBRE]1¬[COMMENTAIRE]"),
                                                                     QStringLiteral("[FICHIER]Lx_A.txt¬[CHEMIN]Neuf\\¬[DATE]46369")})}});
        const QByteArray zb = creeZip({{QStringLiteral("sans_script.txt"), "b"}});
        s.depose(QStringLiteral("maj/") + a, za);
        s.depose(QStringLiteral("maj/") + b, zb);
        s.depose(QStringLiteral("maj/") + deja, "jamais pris");
        s.depose(QStringLiteral("maj/") + autre, "pas pour nous");
        QDir().mkpath(Ch_DossierMaj);
        // already received: one for good, one whose expiry is 61 days past
        const QString vieux = paquet(QStringLiteral("VIEU"), QStringLiteral("B4E4"));
        QVERIFY(EcritOctets(Ch_DossierMaj + kFichierEtatMaj, (deja + QStringLiteral("\r\n") + vieux + QStringLiteral("\r\n")).toLatin1()));

        Deroulement journal;
        Telechargement t(parametresImport(s), journal);
        SessionFtp ftp;
        QVERIFY(t.Execute(ftp, tampon(), kMaintenant));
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
        QCOMPARE(LitOctets(Ch_DossierMaj + a), za);
        QCOMPARE(LitOctets(Ch_DossierMaj + b), zb);
        QCOMPARE(LitOctets(Ch_DossierVolumes + QStringLiteral("Neuf/Lx_A.txt")), QByteArray(1500, 'a'));
        // the state file after the 60-day rule: the old entry dropped, the new ones after the kept one
        QCOMPARE(LitOctets(Ch_DossierMaj + kFichierEtatMaj), (deja + QStringLiteral("\r\n") + a + QStringLiteral("\r\n") + b +
                                                              QStringLiteral("\r\n")).toLatin1());
        QCOMPARE(Cp1252::decode(LitOctets(Ch_DossierMaj + QStringLiteral("MAJ_Historique_2026.txt"))),
                 QStringLiteral("Mise à jour d'exercices du V1 installée le 13/12/2026\r\nNombre de fichiers traités : 1\r\n"
                                "> Ajout de : ") + Ch_DossierVolumes + QStringLiteral("Neuf/Lx_A.txt\r\n") +
                     QString(30, QLatin1Char('-')) + QStringLiteral("\r\n"));
        QVERIFY(!journal.Texte().contains(s.motPasse));

        // a second run finds nothing new
        Deroulement j2;
        Telechargement t2(parametresImport(s), j2);
        SessionFtp ftp2;
        QVERIFY(t2.Execute(ftp2, tampon(), kMaintenant));
        QVERIFY(j2.Texte().endsWith(QStringLiteral("> Recherche des fichiers à télécharger ;\r\n> Aucun nouveau fichier à télécharger.")));
    }

    void echecEtCoupure()
    {
        ServeurFtp s;
        QVERIFY(s.demarre());
        const QString echec = QStringLiteral("0-0000-0000-0000-PROG-ECHEC-001-0000.zip");
        const QString coupe = QStringLiteral("0-0000-0000-0000-PROG-COUPE-001-0000.zip");
        const QString bon = paquet(QStringLiteral("ZZZZ"));
        const QByteArray zc = creeZip({{QStringLiteral("gros.bin"), QByteArray(20000, 'c')}, {QStringLiteral("x"), QByteArray(9000, 'y')}});
        s.depose(QStringLiteral("maj/") + echec, "e");
        s.depose(QStringLiteral("maj/") + coupe, zc);
        s.depose(QStringLiteral("maj/") + bon, creeZip({{QStringLiteral("b"), "b"}}));
        QDir().mkpath(Ch_DossierMaj);
        QVERIFY(EcritOctets(Ch_DossierMaj + coupe, "ancienne copie"));

        Deroulement journal;
        Telechargement t(parametresImport(s), journal);
        SessionFtp ftp;
        QVERIFY(!t.Execute(ftp, tampon(), kMaintenant));
        const QStringList l = lignes(journal.Texte());
        QVERIFY2(l.contains(QStringLiteral("> Réception de ") + coupe + QStringLiteral(" ( ") +
                            QString::number(1 + zc.size() / 1000) + QStringLiteral(" Koctets) ... Echec")), qPrintable(journal.Texte()));
        QVERIFY(l.contains(QStringLiteral("> Réception de ") + echec + QStringLiteral(" ( 1 Koctets) ... Echec")));
        QCOMPARE(l.count(QStringLiteral("Interruption du transfert.")), 2);
        QVERIFY(l.contains(QStringLiteral("> Réception de ") + bon + QStringLiteral(" ( 1 Koctets) ... Réussi")));
        QCOMPARE(l.last(), QStringLiteral("> Téléchargement Terminé."));
        // a cut-off download leaves the earlier copy whole, and no half file
        QCOMPARE(LitOctets(Ch_DossierMaj + coupe), QByteArray("ancienne copie"));
        QVERIFY(!QFile::exists(Ch_DossierMaj + echec));
        const QStringList restes = QDir(Ch_DossierMaj).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(restes.size(), 3);   // the old copy, the good package, the state file
        // failed packages are noted as received all the same
        QCOMPARE(Fn_LitEtat(Ch_DossierMaj + kFichierEtatMaj), (QStringList{coupe, echec, bon}));
    }

    void refus_data()
    {
        QTest::addColumn<bool>("depot");
        QTest::addColumn<bool>("bonMotPasse");
        QTest::addColumn<QString>("dossier");
        QTest::addColumn<QStringList>("attendu");
        const QString debut = QStringLiteral("> Ouverture de transfert FTP ;");
        const QString connecte = QStringLiteral("> Connexion établie avec le serveur ;");
        QTest::newRow("réception, mot de passe refusé")
            << false << false << QStringLiteral("maj") << QStringList{debut, QStringLiteral("> Problème de connexion. Erreur :  67")};
        QTest::newRow("réception, dossier absent")
            << false << true << QStringLiteral("nulle\\part")
            << QStringList{debut, connecte, QStringLiteral("> Problème d'accès au dossier. Erreur :  9")};
        QTest::newRow("dépôt, mot de passe refusé")
            << true << false << QStringLiteral("depot") << QStringList{debut, QStringLiteral("> Problème de connexion. Erreur :  67")};
        QTest::newRow("dépôt, dossier absent")
            << true << true << QStringLiteral("nulle/part")
            << QStringList{debut, connecte, QStringLiteral("> Problème d'accès au dossier. Erreur :  9")};
    }
    void refus()
    {
        QFETCH(bool, depot);
        QFETCH(bool, bonMotPasse);
        QFETCH(QString, dossier);
        QFETCH(QStringList, attendu);
        ServeurFtp s;
        QVERIFY(s.demarre());
        s.depose(QStringLiteral("maj/") + paquet(QStringLiteral("AAAA")), "a");
        s.depose(QStringLiteral("depot/.garde"), "");
        const QString motPasse = bonMotPasse ? s.motPasse : s.motPasse + QStringLiteral("-faux");
        const QString stat = Ch_DossierExpWeb + QStringLiteral("G-envoi.txt");
        QVERIFY(EcritOctets(stat, "stat"));
        Deroulement journal;
        SessionFtp ftp;
        bool ok = true;
        if (depot) {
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
        QVERIFY(!QFile::exists(Ch_DossierMaj + kFichierEtatMaj));
        QCOMPARE(QDir(s.chemin(QStringLiteral("depot"))).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{});
        QVERIFY(QFile::exists(stat));
    }

    void archiveQuiSortDuTampon()
    {
        ServeurFtp s;
        QVERIFY(s.demarre());
        const QString a = paquet(QStringLiteral("EVAD"));
        s.depose(QStringLiteral("maj/") + a, creeZip({{QStringLiteral("../../evade.txt"), "dehors"}, {QStringLiteral("ok.txt"), "dedans"}}));
        Deroulement journal;
        Telechargement t(parametresImport(s), journal);
        SessionFtp ftp;
        t.Execute(ftp, tampon(), kMaintenant);
        QVERIFY(journal.Texte().contains(QStringLiteral("> Fichiers de l'archive refusés (hors du dossier de travail) ;")));
        QVERIFY(QFile::exists(tampon() + QStringLiteral("ok.txt")));
        QVERIFY(!QFile::exists(inst->chemin(QStringLiteral("evade.txt"))));
        QVERIFY(!QFile::exists(QFileInfo(tampon() + QStringLiteral("../../evade.txt")).absoluteFilePath()));
    }

    void annulationPendantUnTelechargement()
    {
        ServeurFtp s;
        QVERIFY(s.demarre());
        const QString a = paquet(QStringLiteral("AAAA")), b = paquet(QStringLiteral("BBBB"));
        s.depose(QStringLiteral("maj/") + a, creeZip({{QStringLiteral("a"), "a"}}));
        s.depose(QStringLiteral("maj/") + b, QByteArray(300000, 'b'));
        Deroulement journal;
        Telechargement t(parametresImport(s), journal);
        QString vu;
        t.suivi = [&](const QString &nom, qint64 fait, qint64) {
            vu = nom;
            return !(nom == b && fait > 0);   // the user cancels once the second file moves
        };
        SessionFtp ftp;
        QVERIFY(!t.Execute(ftp, tampon(), kMaintenant));
        QVERIFY(t.Annule());
        QCOMPARE(vu, b);
        QVERIFY(journal.Texte().contains(QStringLiteral("> Réception de ") + b + QStringLiteral(" ( 301 Koctets) ... Annulé")));
        // the first one is whole and noted; the cancelled one neither kept nor noted
        QVERIFY(QFile::exists(Ch_DossierMaj + a));
        QCOMPARE(QDir(Ch_DossierMaj).entryList(QDir::Files | QDir::Hidden), (QStringList{a, kFichierEtatMaj}));
        QCOMPARE(Fn_LitEtat(Ch_DossierMaj + kFichierEtatMaj), QStringList{a});
    }

    // ---- uploads ---------------------------------------------------------------

    void envoiEtPeremption()
    {
        ServeurFtp s;
        QVERIFY(s.demarre());
        const QStringList restent = {QStringLiteral("G-4C58-0D2A-91F3-BILA-B521-0A0B-0000.txt"),   // never expires
                                     QStringLiteral("G-4C58-0D2A-91F3-BILA-B521-0A0B-B522.txt"),   // tomorrow
                                     QStringLiteral("G-4C58-0D2A-91F3-BILA-B521-0A0B-B521.txt"),   // today: not past
                                     QStringLiteral("court-B000.txt"),                              // 36 characters or fewer
                                     QStringLiteral("G-4C58-0D2A-91F3-BILA-B521-0A0B-B000.dat")};  // not matched
        for (const QString &n : restent)
            s.depose(QStringLiteral("depot/") + n, "r");
        s.depose(QStringLiteral("depot/G-4C58-0D2A-91F3-BILA-B521-0A0B-B520.txt"), "p");
        s.depose(QStringLiteral("depot/G-4C58-0D2A-91F3-BILA-B521-0A0B-A000.txt"), "p");
        const QString nom = QStringLiteral("G-4C58-0D2A-91F3-BILA-B521-1234-B53F.txt");
        const QString source = Ch_DossierExpWeb + nom;
        QByteArray octets;
        for (int i = 0; i < 256 * 30; ++i)
            octets += char(i & 0xFF);   // every byte value: an exact copy
        QVERIFY(EcritOctets(source, octets));

        Deroulement journal;
        Envoi e({s.hote(), s.utilisateur, s.motPasse, QStringLiteral("\\depot"), QStringLiteral("*.txt"), {source}}, journal);
        QStringList peremptions;
        e.peremption = [&](const QString &t) { peremptions << t; };
        SessionFtp ftp;
        QVERIFY(e.Execute(ftp, kMaintenant));
        QCOMPARE(lignes(journal.Texte()),
                 (QStringList{QStringLiteral("> Ouverture de transfert FTP ;"), QStringLiteral("> Connexion établie avec le serveur ;"),
                              QStringLiteral("> Analyse du dossier de destination ;"),
                              QStringLiteral("> Recherche des fichiers ayant dépassé la date de péremption ;"),
                              QStringLiteral("> Suppression de G-4C58-0D2A-91F3-BILA-B521-0A0B-A000.txt... Réussi ;"),
                              QStringLiteral("> Suppression de G-4C58-0D2A-91F3-BILA-B521-0A0B-B520.txt... Réussi ;"),
                              QStringLiteral("> Envoi de ") + nom + QStringLiteral(" ( 8 Koctets)... Réussi ;")}));
        QCOMPARE(peremptions, QStringList{QStringLiteral("Le fichier sera disponible pendant 30 jours sur le serveur")});
        QStringList distants = QDir(s.chemin(QStringLiteral("depot"))).entryList(QDir::Files);
        QStringList voulus = restent;
        voulus << nom;
        distants.sort();
        voulus.sort();
        QCOMPARE(distants, voulus);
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
        QVERIFY(s.demarre());
        s.depose(QStringLiteral("depot/.garde"), "");
        const QString source = Ch_DossierExpWeb + QStringLiteral("G-4C58-0D2A-91F3-BILA-B521-1234-0000.txt");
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
        ScriptDialogue = QStringLiteral("-1");
        QTimer::singleShot(800, &f, [&f] {
            if (f.isVisible() && f.Btn_Fermer->isVisible())
                QTest::mouseClick(f.Btn_Fermer, Qt::LeftButton);
        });
        f.exec();
        QVERIFY(appels > 0 && appels < 500);
        QCOMPARE(ScriptDialogue, QStringLiteral("0"));
        QVERIFY(f.Etiq_Transfert->text().startsWith(QStringLiteral("gros.zip : ")));
        QVERIFY(f.Saisie_état->toPlainText().endsWith(QStringLiteral("> Fermez ensuite cette fenêtre.")));
    }

    // ---- the statistics ----------------------------------------------------------

    void nomEnvoi()
    {
        const QString n = Fn_NomEnvoi(QString::fromLatin1(kIdEtablissementDefaut), kMaintenant, 0x2A);
        QCOMPARE(n, QStringLiteral("G-4C58-0D2A-91F3-BILA-B521-002A-0000.txt"));
        QCOMPARE(n.mid(32, 4), QStringLiteral("0000"));
        QCOMPARE(Fn_NomEnvoi(QString::fromLatin1(kIdEtablissementDefaut), kMaintenant, 0xBEEF).mid(27, 4), QStringLiteral("BEEF"));
    }

    void seuil_data()
    {
        QTest::addColumn<int>("taille");
        QTest::addColumn<bool>("envoye");
        QTest::newRow("5000 octets") << 5000 << false;
        QTest::newRow("5001 octets") << 5001 << true;
    }
    void seuil()
    {
        QFETCH(int, taille);
        QFETCH(bool, envoye);
        Aleatoire().seed(7);
        const QString stat = Ch_DossierExpWeb + QStringLiteral("etablissement-lxbilan-anonyme-B521-0001.txt");
        QVERIFY(EcritOctets(stat, QByteArray(taille, 'l')));
        const EnvoiStatistiques e = PrepareEnvoiStatistiques(kMaintenant);
        QCOMPARE(!e.copie.isEmpty(), envoye);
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
            QCOMPARE(Fn_NomFichier(e2.copie).left(27), Fn_NomFichier(e.copie).left(27));
        }
    }

    // Another workstation holds the lock while it appends: the statistics are
    // taken only once its line is in.
    void autrePosteEnregistre()
    {
        const QString stat = Ch_DossierExpWeb + kPrefixeExport + QStringLiteral("B521-0001.txt");
        QVERIFY(EcritOctets(stat, QByteArray(6000, 'l')));
        auto autre = std::make_unique<QLockFile>(Ch_DossierBilans + kFichierVerrouEtablissement);
        QVERIFY(autre->tryLock(0));
        QTimer::singleShot(300, [&] {
            QFile f(stat);
            QVERIFY(f.open(QIODevice::Append));
            f.write("\r\nligne de l'autre poste\r\n");
            f.close();
            autre->unlock();
        });
        const EnvoiStatistiques e = PrepareEnvoiStatistiques(kMaintenant);
        QVERIFY(!e.copie.isEmpty());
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
        QVERIFY(s.demarre());
        s.depose(QStringLiteral("depot/.garde"), "");
        const QByteArray avant(6000, 'l');
        QVERIFY(EcritOctets(Ch_DossierExpWeb + kPrefixeExport + QStringLiteral("B521-0001.txt"), avant));
        const EnvoiStatistiques e = PrepareEnvoiStatistiques(kMaintenant);
        QVERIFY(!e.copie.isEmpty());
        Deroulement journal;
        Envoi envoi({s.hote(), s.utilisateur, reussi ? s.motPasse : QStringLiteral("faux"), QStringLiteral("depot"), QString(), {e.copie}},
                    journal);
        bool ecrit = false;
        // what the results storage does on another workstation, while the bytes move
        auto enregistre = [&ecrit] {
            if (ecrit)
                return;
            ecrit = true;
            auto verrou = Fn_VerrouEtablissement();
            QVERIFY(verrou);
            QString stat = Fn_FichierStatistiques();
            if (stat.isEmpty())
                stat = Ch_DossierExpWeb + kPrefixeExport + QStringLiteral("B521-0002.txt");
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
        if (!ok)
            enregistre();   // a refused login moves no byte
        QCOMPARE(ok, reussi);
        QVERIFY(TermineEnvoiStatistiques(e, ok));
        QVERIFY(!QFile::exists(e.copie));
        const QString stat = Fn_FichierStatistiques();
        if (reussi) {
            QCOMPARE(LitOctets(s.chemin(QStringLiteral("depot/")) + Fn_NomFichier(e.copie)), avant);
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
        QVERIFY(s.demarre());
        s.depose(QStringLiteral("maj/") + paquet(QStringLiteral("AAAA")), creeZip({{QStringLiteral("a"), "a"}}));
        s.depose(QStringLiteral("depot/.garde"), "");
        QDir().mkpath(Ch_DossierFtp);
        QVERIFY(EcritReglagesWeb(Ch_DossierFtp + kFichierReglagesReception, kCleDossierMaj,
                                 {s.hote(), s.utilisateur, s.motPasse, QStringLiteral("maj")}));
        QVERIFY(EcritReglagesWeb(Ch_DossierFtp + kFichierReglagesDepot, kCleDossierDepot,
                                 {s.hote(), s.utilisateur, bonDepot ? s.motPasse : QStringLiteral("faux"), QStringLiteral("depot")}));
        QVERIFY(!LitOctets(Ch_DossierFtp + kFichierReglagesDepot).contains(s.motPasse.toLatin1()));
        const QString stat = Ch_DossierExpWeb + kPrefixeExport + QStringLiteral("B521-0001.txt");
        const QByteArray octets(7000, 's');
        QVERIFY(EcritOctets(stat, octets));
        // the upload window stays open after a failure, until "Fermer"
        QTimer guetteur;
        QString fermee;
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
        QCOMPARE(Messages().size(), 1);
        QCOMPARE(Messages().first().texte, bonDepot ? QStringLiteral("Mise à jour terminée.")
                                                    : QStringLiteral("L'ensemble des mises à jour n'a pas pu être réalisé.\r\nEssayez plus tard."));
        QVERIFY(QFile::exists(Ch_DossierMaj + paquet(QStringLiteral("AAAA"))));
        const QStringList envoyes = QDir(s.chemin(QStringLiteral("depot"))).entryList({QStringLiteral("G-*")}, QDir::Files);
        const QStringList locaux = QDir(Ch_DossierExpWeb).entryList(QDir::Files);
        if (bonDepot) {
            QCOMPARE(envoyes.size(), 1);
            QCOMPARE(envoyes.first().mid(32, 4), QStringLiteral("0000"));
            QCOMPARE(LitOctets(s.chemin(QStringLiteral("depot/")) + envoyes.first()), octets);
            QCOMPARE(locaux, QStringList{});
        } else {
            QCOMPARE(envoyes, QStringList{});
            QCOMPARE(locaux, QStringList{Fn_NomFichier(stat)});
            QCOMPARE(LitOctets(stat), octets);
        }
        QVERIFY(ScriptDialogue.isEmpty());
    }
};

QTEST_MAIN(TestWeb)
#include "tst_web.moc"
