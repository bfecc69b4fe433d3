/*
 * Builds the files a module needs in tests and sets up the environment it runs in. `EcritZip`
 * packs members into an archive, `Fn_DocumentExercice` and `Fn_MetaXml` produce the package's
 * documents, and `EcritLancement` writes the handoff file that points at the archive.
 * `RepondeurTest` captures dialogs and messages and answers them from a queue.
 * `PrepareEnvironnementTest` redirects the home and runtime folders; `DebutEssaisModule` and
 * `FinEssaiModule` bracket a test around it.
 */
#include "exercise_shell/tests/PaquetTest.h"
#include "common/core/FicGestion.h"
#include "common/core/Echange.h"
#include "common/ui/GlobalLexorama.h"
#include "exercise_shell/ui/Exercice.h"
#include "exercise_shell/ui/Fenetres.h"
#include "exercise_shell/ui/Fond.h"
#include <QCoreApplication>
#include <QLocale>
#include "common/ui/MessageBox.h"
#include "common/core/Cp1252.h"
#include "exercise_shell/ui/Fenetres.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <zip.h>

bool EcritZip(const QString &chemin, const QList<QPair<QString, QByteArray>> &membres)
{
    // Any old archive is removed first, so stale members cannot survive.
    QFile::remove(chemin);
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(chemin).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return false;
    for (const auto &m : membres) {
        // At least one byte is allocated, so an empty member still has a buffer. The last argument
        // 1 hands the buffer to libzip, which frees it with the source.
        void *copie = malloc(size_t(std::max<qsizetype>(1, m.second.size())));
        memcpy(copie, m.second.constData(), size_t(m.second.size()));
        zip_source_t *s = zip_source_buffer(z, copie, zip_uint64_t(m.second.size()), 1);
        // When adding fails, the source that was not taken is freed and the archive is discarded,
        // so the function returns false and keeps no partial archive.
        if (!s || zip_file_add(z, m.first.toUtf8().constData(), s, ZIP_FL_OVERWRITE) < 0) {
            if (s) zip_source_free(s);
            zip_discard(z);
            return false;
        }
    }
    // libzip writes the archive only at close, so write errors show up here.
    return zip_close(z) == 0;
}

QByteArray Fn_DocumentExercice(const QList<QByteArray> &ecrans, bool aleatoire, bool evaluation, bool passer)
{
    // Screens are inserted verbatim, without escaping, under a declared ISO-8859-1 encoding.
    QByteArray d = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Exercice><Parametres>";
    d += "<Flag.OrdreAleatoire>" + QByteArray(aleatoire ? "1" : "0") + "</Flag.OrdreAleatoire>";
    d += "<Flag.Evaluation>" + QByteArray(evaluation ? "1" : "0") + "</Flag.Evaluation>";
    d += "<Flag.PasserEcran>" + QByteArray(passer ? "1" : "0") + "</Flag.PasserEcran>";
    d += "</Parametres>\n<Liste_Ecrans>\n";
    for (const QByteArray &e : ecrans)
        d += "<Ecran>" + e + "</Ecran>\n";
    d += "</Liste_Ecrans></Exercice>\n";
    return d;
}

QByteArray Fn_MetaXml(const QString &titre)
{
    // The title is encoded in CP1252 to go with the declared encoding; the other fields are fixed.
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Lexorama><rdf:RDF><DC.Title>" + Cp1252::encode(titre) +
           "</DC.Title><dc.identifier>ID-7</dc.identifier></rdf:RDF>"
           "<Exe><EXE.Livre>Livre 1</EXE.Livre><EXE.Tome>T2</EXE.Tome><EXE.Chapitre>Ch3</EXE.Chapitre>"
           "<EXE.Section>S4</EXE.Section><EXE.Titre>Les noms</EXE.Titre><EXE.Auteur>X</EXE.Auteur></Exe>"
           "<Vie><VIE.Version>2</VIE.Version></Vie></Lexorama>\n";
}

QByteArray Fn_ImagePng(int w, int h)
{
    // A plain image of one colour at the requested size, encoded as PNG in memory.
    QImage im(w, h, QImage::Format_RGB32);
    im.fill(QColor(40, 120, 200));
    QByteArray o;
    QBuffer b(&o);
    b.open(QIODevice::WriteOnly);
    im.save(&b, "PNG");
    return o;
}

QString Fn_CheminLancementTest() { return Fn_DossierTemporaire() + kNomFichierEchange; }

QString EcritLancement(const QString &zip, int tbi, int jingle, const QString &nom)
{
    const QString chemin = Fn_CheminLancementTest();
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    // Keys are written with CRLF line ends in CP1252. With the zip path "a.zip", tbi 0, nom "" and
    // jingle 1, the text is
    // "[CHFICHIER_EXERCICE_ZIP]a.zip\r\n[TBI]0\r\n[NOM_COMPLET]\r\n[JINGLE]1\r\n".
    f.write(Cp1252::encode(QStringLiteral("[CHFICHIER_EXERCICE_ZIP]%1\r\n[TBI]%2\r\n[NOM_COMPLET]%3\r\n[JINGLE]%4\r\n")
                               .arg(zip)
                               .arg(tbi)
                               .arg(nom)
                               .arg(jingle)));
    return chemin;
}

void RepondeurTest::Installe()
{
    // Each dialog's script is recorded; the answers are taken first-in first-out, and "gauche" is
    // given when none is queued.
    DefinitRepondeurDialogue([this](const QString &script, QWidget *) {
        dialogues << script;
        return reponses.isEmpty() ? QStringLiteral("gauche") : reponses.takeFirst();
    });
    // Only the message text is kept, and every message is answered Ok.
    DefinitRecepteurMessages([this](IconeMessage, const QString &, const QString &texte, QMessageBox::StandardButtons) {
        messages << texte;
        return int(QMessageBox::Ok);
    });
}

void RepondeurTest::Vide()
{
    dialogues.clear();
    reponses.clear();
    messages.clear();
}

void PrepareEnvironnementTest(const QString &dossier)
{
    // HOME and the XDG folders are pointed into the given folder.
    qputenv("HOME", QFile::encodeName(dossier + QStringLiteral("/home")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dossier + QStringLiteral("/run")));
    qputenv("XDG_DOCUMENTS_DIR", QFile::encodeName(dossier + QStringLiteral("/home/Documents")));
    QDir().mkpath(dossier + QStringLiteral("/home/Documents"));
    QDir().mkpath(dossier + QStringLiteral("/run"));
    // XDG requires the runtime folder to be accessible only by its owner.
    QFile::setPermissions(dossier + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(dossier + QStringLiteral("/Programme/Modules"));
    PoseChemins(Fn_CheminsModules(dossier + QStringLiteral("/Programme/Modules/")));
    InitialiseEnvironnement();
    // Tests click faster than any pupil: buttons react as soon as they appear.
    DefinitDelaiApparition(0);
}

void DebutEssaisModule(const QString &dossier, RepondeurTest &repondeur)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    PrepareEnvironnementTest(dossier);
    repondeur.Installe();
}

void FinEssaiModule(Fond *fond, const QString &lancement)
{
    // Closes the frame if it is still alive, lets the pending events run and then removes the
    // handoff file.
    if (fond) fond->FermeDefinitivement();
    QCoreApplication::processEvents();
    QFile::remove(lancement);
}
