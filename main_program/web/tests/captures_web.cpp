// Not a test: runs "MAJ Web" against a slow local server and takes screenshots
// of the screen (import -window root) while the files move and at the end.
// Usage (under a display): web_captures <folder for the pictures>
#include "main_program/tests/Outils.h"
#include "main_program/web/tests/ServeurFtp.h"

#include "common/core/FichiersResultats.h"
#include "main_program/web/MajWeb.h"
#include "main_program/web/Manifeste.h"
#include "main_program/web/ReglagesWeb.h"
#include "main_program/web/Telechargement.h"

#include <QCryptographicHash>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QProcess>

namespace
{
QString dossierImages;

// The update folder listed and signed as a publisher would, with a key the
// installation trusts.
void signe(const ServeurFtp &s, const QByteArray &secrete)
{
    QList<EntreeManifeste> entrees;
    const QString d = s.chemin(QStringLiteral("maj/"));
    for (const QString &nom : QDir(d).entryList(QDir::Files, QDir::Name)) {
        if (nom == kFichierManifeste || nom == kFichierSignature) continue;
        const QByteArray octets = LitOctets(d + nom);
        entrees << EntreeManifeste{nom, octets.size(), QCryptographicHash::hash(octets, QCryptographicHash::Sha256)};
    }
    const QByteArray texte = Fn_TexteManifeste(entrees);
    (void)EcritOctets(d + kFichierManifeste, texte);
    (void)EcritOctets(d + kFichierSignature, Fn_Signe(texte, secrete).toHex() + '\n');
}

void photo(const QString &nom)
{
    QCoreApplication::processEvents();
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"), dossierImages + nom});
}
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    dossierImages = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    Installation inst;
    inst.prepare();
    CleCryptage = QString::fromUtf8(kCleCryptageDefaut);
    SonActif = false;
    ServeurFtp s;
    if (!s.demarre(true)) return 3;
    s.depose(QStringLiteral("maj/0-0000-0000-0000-PROG-EXOS-0001-0000.zip"), QByteArray(450000, 'z'));
    s.depose(QStringLiteral("maj/0-0000-0000-0000-PROG-AIDE-0001-0000.zip"), QByteArray(120000, 'z'));
    s.depose(QStringLiteral("depot/.garde"), "");
    QByteArray publique, secrete;
    Fn_GenereCles(publique, secrete);
    signe(s, secrete);
    QDir().mkpath(Chemins().dossierFtp);
    (void)EcritOctets(Chemins().dossierFtp + kFichierClesEditeur, publique.toHex() + '\n');
    (void)EcritOctets(Chemins().dossierProgramme + QString::fromLatin1(kFichierReglages),
                      (QStringLiteral("[FTP_CERTIFICAT]") + s.certificat() + QStringLiteral("\r\n")).toUtf8());
    QDir().mkpath(Chemins().dossierExpWeb);
    EcritReglagesWeb(Chemins().dossierFtp + kFichierReglagesReception, kCleDossierMaj,
                     {s.hote(), s.utilisateur, s.motPasse, QStringLiteral("maj")});

    // Screenshots: once the transfer windows have shown a while, and every message.
    QTimer guetteur;
    QString vu;
    QSet<QString> prises;
    QElapsedTimer depuis;
    int tour = 0;
    QObject::connect(&guetteur, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w) return;
        auto *fermer = w->findChild<QPushButton *>(QStringLiteral("Btn_Fermer"));
        const bool fin = fermer && fermer->isVisible();
        const QString cle =
            w->objectName() + (fin ? QStringLiteral("_echec_") : QStringLiteral("_")) + QString::number(tour);
        if (cle != vu) {
            vu = cle;
            depuis.start();
            return;
        }
        if (prises.contains(cle) || depuis.elapsed() < 1200) return;
        prises.insert(cle);
        if (auto *m = qobject_cast<QMessageBox *>(w)) {
            photo(QStringLiteral("message_final_%1.png").arg(tour));
            m->accept();
            return;
        }
        photo(cle + QStringLiteral(".png"));
        if (fin) fermer->click();
    });
    guetteur.start(100);

    EcritReglagesWeb(Chemins().dossierFtp + kFichierReglagesDepot, kCleDossierDepot,
                     {s.hote(), s.utilisateur, s.motPasse, QStringLiteral("depot")});
    (void)EcritOctets(Chemins().dossierExpWeb + kPrefixeExport + QStringLiteral("B521-0001.txt"),
                      QByteArray(600000, 's'));
    ActualiseWeb(nullptr);

    // second time: the upload refused (wrong password), the window waits for "Fermer"
    ++tour;
    s.depose(QStringLiteral("maj/0-0000-0000-0000-PROG-DOCS-0001-0000.zip"), QByteArray(300000, 'z'));
    signe(s, secrete);
    EcritReglagesWeb(Chemins().dossierFtp + kFichierReglagesDepot, kCleDossierDepot,
                     {s.hote(), s.utilisateur, QStringLiteral("faux"), QStringLiteral("depot")});
    (void)EcritOctets(Chemins().dossierExpWeb + kPrefixeExport + QStringLiteral("B521-0002.txt"),
                      QByteArray(9000, 's'));
    ActualiseWeb(nullptr);

    // third time: a package changed after it was signed is refused
    ++tour;
    s.depose(QStringLiteral("maj/0-0000-0000-0000-PROG-FAUX-0001-0000.zip"), QByteArray(50000, 'z'));
    signe(s, secrete);
    s.depose(QStringLiteral("maj/0-0000-0000-0000-PROG-FAUX-0001-0000.zip"), QByteArray(49999, 'z') + 'y');
    ActualiseWeb(nullptr);

    // fourth time: an installation where nothing is set up
    ++tour;
    QFile::remove(Chemins().dossierFtp + kFichierReglagesReception);
    ActualiseWeb(nullptr);
    return 0;
}
