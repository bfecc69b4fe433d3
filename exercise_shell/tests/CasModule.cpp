/*
 * Plays a module's cases, each written as data in its own folder, and compares what the module
 * records with an expected record. For each case folder, `cas` zips the package and writes the
 * handoff file, using any keys from lancement.txt. It then seeds the shuffles, queues the leading
 * answers and starts the module. Each remaining action line goes through `ActeurModule::Agit`,
 * which returns an empty string or an error text. After the frame is closed, the handoff file is
 * read back, normalized by `Fn_RecordLisible` and compared with attendu.txt, with a
 * `Fn_DiffLignes` report on mismatch. `LancePiloteModule` drives the same actor in a real process
 * without QtTest and writes its errors to a report file.
 */
#include "exercise_shell/tests/CasModule.h"
#include "common/ui/Splash.h"
#include "exercise_shell/ui/Exercice.h"
#include "exercise_shell/ui/Fenetres.h"
#include "exercise_shell/ui/Fond.h"
#include "common/ui/GlobalLexorama.h"
#include "common/core/Hasard.h"
#include "common/ui/MessageBox.h"
#include "exercise_shell/tests/PaquetTest.h"
#include "common/core/Script.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QLocale>
#include <QPointer>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Set by `LanceCasModule` before `qExec`, because `cas_data` lists this folder's subfolders as the
// test rows.
QString g_dossierCas;
// Copied once by `LanceCasModule` and handed to `DemarreModule` for every case row.
FabriqueExercice g_fabrique;

// Stands for the record when no handoff file is left after the run, so an expected record can say
// that nothing was produced.
const QString kSansResultat = QStringLiteral("(aucun résultat)");

// Returns an empty string when the file cannot be opened, so optional files (lancement.txt,
// paquet.txt) read as absent. It turns CRLF into LF, so comparisons do not depend on how the case
// files were saved.
QString LitTexte(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Every file under the folder, as ZIP members named from the folder's root.
QList<QPair<QString, QByteArray>> Membres(const QString &dossier)
{
    QList<QPair<QString, QByteArray>> membres;
    QDirIterator it(dossier, QDir::Files, QDirIterator::Subdirectories);
    QStringList chemins;
    while (it.hasNext())
        chemins << it.next();
    // Sorted so the archive's member order is the same on each run, whatever order the iterator
    // yields.
    chemins.sort();
    for (const QString &c : chemins) {
        QFile f(c);
        // Files that cannot be opened are left out of the archive without an error.
        if (f.open(QIODevice::ReadOnly)) membres.append({QDir(dossier).relativeFilePath(c), f.readAll()});
    }
    return membres;
}
}

QString Fn_RecordLisible(const QString &record)
{
    // Only a null record gets the marker; an empty but non-null record goes through the masking
    // and comes back empty.
    if (record.isNull()) return kSansResultat + QLatin1Char('\n');
    QString texte = record;
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lignes = texte.split(QLatin1Char('\n'));
    // Matches, at the start of the report value only, letters, a space, two digits, a space,
    // letters, a space and four digits. The Unicode option lets accented letters count as letters.
    const QRegularExpression jour(QStringLiteral("^\\p{L}+ \\d\\d \\p{L}+ \\d{4}"),
                                  QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpression duree(QStringLiteral("Durée : \\d\\d:\\d\\d"));
    for (QString &l : lignes) {
        auto masque = [&l](const char *cle, const QString &valeur) {
            const QString c = QString::fromLatin1(cle);
            // Masks only when the key carries a value, so an empty value stays visible in the
            // diff. For example "[BILAN.TEMPS_REALISATION]xyz" becomes
            // "[BILAN.TEMPS_REALISATION]<TEMPS>", while a bare "[BILAN.TEMPS_REALISATION]" is left
            // as it is.
            if (l.startsWith(c) && l.size() > c.size()) l = c + valeur;
        };
        masque("[BILAN.DATE_REALISATION]", QStringLiteral("<DATE>"));
        masque("[BILAN.TEMPS_REALISATION]", QStringLiteral("<TEMPS>"));
        const QString rapport = QStringLiteral("[BILAN.RAPPORT_RTF]");
        if (l.startsWith(rapport)) {
            QString v = l.mid(rapport.size());
            v.replace(jour, QStringLiteral("<JOUR>"));
            v.replace(duree, QStringLiteral("Durée : <TEMPS>"));
            // Each "¬" keeps its place but ends its line, so every report line becomes a line of
            // its own in the compared text and in the diff.
            v.replace(QChar(0xAC), QStringLiteral("¬\n"));
            l = rapport + v;
        }
    }
    return lignes.join(QLatin1Char('\n'));
}

// lcs[i][j] is the length of the longest common subsequence of lines a[i..] and b[j..], filled
// from the end. Time and memory grow as n×m.
QString Fn_DiffLignes(const QString &attendu, const QString &obtenu)
{
    const QStringList a = attendu.split(QLatin1Char('\n')), b = obtenu.split(QLatin1Char('\n'));
    const qsizetype n = a.size(), m = b.size();
    QList<QList<int>> lcs(n + 1, QList<int>(m + 1, 0));
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    QString d;
    qsizetype i = 0, j = 0;
    // Walks both lists once. Equal lines are common. Otherwise the found line is taken as "+"
    // whenever skipping it keeps at least as long a common run as skipping the expected line. For
    // a={"x"} and b={"y"}, every lcs entry is 0, so the result is "+ y\n- x\n" (on a tie, "+"
    // lines come before "-" lines).
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j])
            d += QStringLiteral("  ") + a[i++] + QLatin1Char('\n'), ++j;
        else if (j < m && (i == n || lcs[i][j + 1] >= lcs[i + 1][j]))
            d += QStringLiteral("+ ") + b[j++] + QLatin1Char('\n');
        else
            d += QStringLiteral("- ") + a[i++] + QLatin1Char('\n');
    }
    return d;
}

// Lines are trimmed before testing, so an indented "#" line is a comment too. The kept lines are
// stored trimmed.
QStringList ActeurModule::Lignes(const QString &texte)
{
    QStringList lignes;
    for (const QString &l :
         QString(texte).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'))) {
        const QString t = l.trimmed();
        if (!t.isEmpty() && !t.startsWith(QLatin1Char('#'))) lignes << t;
    }
    return lignes;
}

int ActeurModule::RepondAvantDebut(const QStringList &lignes)
{
    int n = 0;
    // Stops at the first line that is not a `reponse`. The answer is everything after the first
    // space, and the returned count is the index the callers start playing from.
    for (; n < lignes.size() && lignes[n].startsWith(QLatin1String("reponse ")); ++n)
        repondeur.reponses << lignes[n].section(QLatin1Char(' '), 1);
    return n;
}

// Returns null once the frame is gone. Among the controls with that object name, the first visible
// one wins; otherwise the first hidden one is returned, so `vu` can still report it as hidden.
QWidget *ActeurModule::controle(const QString &nom) const
{
    if (!fond) return nullptr;
    QWidget *trouve = nullptr;
    for (QWidget *w : fond->findChildren<QWidget *>(nom)) {
        if (w->isVisible()) return w;
        if (!trouve) trouve = w;
    }
    return trouve;
}

QWidget *ActeurModule::controleDeTexte(const QString &texte) const
{
    if (!fond) return nullptr;
    // Matches captions exactly, and only on visible labels and buttons, taking the first one in
    // `findChildren` order.
    for (QWidget *w : fond->findChildren<QWidget *>()) {
        if (!w->isVisible()) continue;
        if (auto *l = qobject_cast<QLabel *>(w); l && l->text() == texte) return w;
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->text() == texte) return w;
    }
    return nullptr;
}

// Null once the frame is closed or when it holds no `Exercice`. `Agit` treats both cases as the
// module having ended.
Exercice *ActeurModule::exercice() const { return fond ? fond->findChild<Exercice *>() : nullptr; }

// Returns an empty string both when photos are off and when the picture was saved; any other
// result is an error text for `Agit`.
QString ActeurModule::photo(const QString &nom) const
{
    if (photos.isEmpty()) return QString(); // photos only when asked for
    if (!fond) return QStringLiteral("no frame to photograph");
    if (!QTest::qWaitForWindowExposed(fond)) return QStringLiteral("the frame is not shown");
    // the start-up splash (two seconds) would hide the exercise
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<frmSplash *>(w)) w->close();
    // Lets the splash's close and the repaint be processed before the grab.
    QTest::qWait(150);
    // The whole screen on a real display (the dialogs over the frame too),
    // the frame alone offscreen.
    QPixmap p;
    if (QGuiApplication::platformName() != QLatin1String("offscreen") && fond->screen())
        p = fond->screen()->grabWindow(0);
    // Falls back to the frame's own rendering when the screen grab is skipped or fails.
    if (p.isNull()) p = fond->grab();
    QDir().mkpath(photos);
    // With photos "/tmp/p", prefixe "cas1-" and nom "debut", the file is "/tmp/p/cas1-debut.png".
    const QString fichier = photos + QLatin1Char('/') + prefixe + nom + QStringLiteral(".png");
    return p.save(fichier) ? QString() : QStringLiteral("cannot write ") + fichier;
}

// For "texte Titre a b", action is "texte", arg is "Titre a b", nom is "Titre" and reste is "a b".
// `reponse`, `message`, `dialogue` and `photo` work without a live exercise; every other action
// needs one.
QString ActeurModule::Agit(const QString &ligne)
{
    const QString action = ligne.section(QLatin1Char(' '), 0, 0);
    const QString arg = ligne.section(QLatin1Char(' '), 1);
    const QString nom = arg.section(QLatin1Char(' '), 0, 0);
    const QString reste = arg.section(QLatin1Char(' '), 1);
    QStringList &dialogues = repondeur.dialogues, &messages = repondeur.messages;
    if (action == u"reponse") {
        repondeur.reponses << arg;
        return QString();
    }
    if (action == u"message")
        return messages.isEmpty() || !messages.last().contains(arg) ? QStringLiteral("no message holding: ") + arg
                                                                    : QString();
    if (action == u"dialogue") {
        QString attendu = arg;
        // The two-character sequence \r\n written in a case becomes a real CRLF before it is
        // searched for in the last dialog's script.
        attendu.replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"));
        return dialogues.isEmpty() || !dialogues.last().contains(attendu)
                   ? QStringLiteral("last dialog does not hold: ") + arg
                   : QString();
    }
    if (action == u"photo") return photo(arg);
    Exercice *e = exercice();
    if (!e || e->Dechargee()) return QStringLiteral("the module has ended");
    if (action == u"touche") {
        const QKeySequence k = QKeySequence::fromString(arg);
        if (k.isEmpty()) return QStringLiteral("unknown key: ") + arg;
        QWidget *cible = QApplication::focusWidget();
        // the frame may not be the active window: the control last given the focus
        if (!cible || !(cible == e || e->isAncestorOf(cible))) cible = e->focusWidget();
        if (!cible || !(cible == e || e->isAncestorOf(cible))) cible = e;
        // Only the first key of the sequence is sent, so "Ctrl+Return" sends one chord.
        QTest::keyClick(cible, k[0].key(), k[0].keyboardModifiers());
        return QString();
    }
    if (action == u"dedans") {
        // every control the pupil can reach lies inside the window
        for (QWidget *w : e->findChildren<QWidget *>()) {
            // Only controls visible within the exercise that can take the focus are checked; their
            // rectangles are mapped into the exercise's coordinates.
            if (!w->isVisibleTo(e) || w->focusPolicy() == Qt::NoFocus) continue;
            const QRect r(w->mapTo(e, QPoint(0, 0)), w->size());
            if (!e->rect().contains(r)) return QStringLiteral("%1 past the window's edge").arg(w->objectName());
        }
        return QString();
    }
    if (action == u"ferme") {
        fond->close();
        return QString();
    }
    // `mot` looks up the whole argument as a caption, so captions may hold spaces; every other
    // action takes the first word as an object name.
    QWidget *w = action == u"mot" ? controleDeTexte(arg) : controle(nom);
    if (!w) return QStringLiteral("no control ") + arg;
    if (action == u"vu" || action == u"texte") {
        if (action == u"vu") {
            const bool vu = w->isVisibleTo(e);
            // "vu X oui" expects the control visible; any other rest expects it hidden.
            return vu == (reste == u"oui") ? QString() : QStringLiteral("%1 visible: %2").arg(nom).arg(vu);
        }
        QString t;
        if (auto *l = qobject_cast<QLabel *>(w))
            t = l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            t = b->text();
            // a button drawn by its picture (the real pictures of the photos) says its caption by its tag
            if (t.isEmpty() && !b->icon().isNull()) t = b->property("Tag").toString();
        } else if (auto *s = qobject_cast<QLineEdit *>(w))
            t = s->text();
        else if (auto *s = qobject_cast<QPlainTextEdit *>(w))
            t = s->toPlainText();
        // a line break is written \n in the case
        t.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        return t == reste ? QString() : QStringLiteral("%1 shows \"%2\"").arg(nom, t);
    }
    // `clic`, `mot`, `tape` and `glisse` refuse hidden controls.
    if (!w->isVisibleTo(e)) return QStringLiteral("hidden control ") + arg;
    if (action == u"clic" || action == u"mot") {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        return QString();
    }
    if (action == u"tape") {
        w->setFocus();
        // Letters outside ASCII (à, œ, ’) come as the text of a key of their own.
        for (const QChar c : reste) {
            // ASCII characters are sent as key clicks; any other character is sent as the text of
            // an unknown key.
            if (c.unicode() < 128)
                QTest::keyClick(w, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        return QString();
    }
    if (action == u"glisse") {
        QWidget *cible = controle(reste);
        if (!cible) return QStringLiteral("no control ") + reste;
        // The drop target is looked up by object name from the rest of the line;
        // `Exercice::Glisse` decides whether the drop is accepted.
        return e->Glisse(w, cible) ? QString() : QStringLiteral("drop refused: ") + arg;
    }
    return QStringLiteral("unknown action ") + action;
}

namespace
{
// One actor serves every row; `repondeur` refers to the actor's own answerer, so the answers
// queued by `RepondAvantDebut` are the ones the dialogs consume.
class CasModule : public QObject
{
    Q_OBJECT
    ActeurModule acteur;
    RepondeurTest &repondeur = acteur.repondeur;

private slots:
    void initTestCase()
    {
        // Runs once before any row. The answerer is installed here once and emptied at the start
        // of each row.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        repondeur.Installe();
    }

    void cas_data()
    {
        QTest::addColumn<QString>("dossier");
        const QDir d(g_dossierCas);
        // Each subfolder becomes a row named after it, sorted by name; an empty folder fails the
        // data step.
        const QStringList cas = d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        QVERIFY2(!cas.isEmpty(), qPrintable(QStringLiteral("no case under ") + g_dossierCas));
        for (const QString &c : cas)
            QTest::newRow(qPrintable(c)) << d.filePath(c);
    }
    void cas()
    {
        QFETCH(QString, dossier);
        repondeur.Vide();
        // The temporary folder is removed when the row ends; the HOME and XDG variables point into
        // it for the run.
        QTemporaryDir tmp;
        PrepareEnvironnementTest(tmp.path());
        // The package: the case's own folder, or a sample package named by paquet.txt.
        QString sources = dossier + QStringLiteral("/paquet");
        if (!QDir(sources).exists())
            sources = QDir(dossier).absoluteFilePath(LitTexte(dossier + QStringLiteral("/paquet.txt")).trimmed());
        QVERIFY2(QDir(sources).exists(), qPrintable(QStringLiteral("no package at ") + sources));
        const QString zip = tmp.path() + QStringLiteral("/exercice.zip");
        QVERIFY(EcritZip(zip, Membres(sources)));
        // The handoff file, with the case's own keys when it gives them.
        int tbi = 0, jingle = 0;
        QString nom;
        const QString lancement = LitTexte(dossier + QStringLiteral("/lancement.txt"));
        if (!lancement.isEmpty()) {
            // Missing keys read as 0 or empty, and non-numeric values read as 0 through `toInt`.
            tbi = Fn_LitValeur(QStringLiteral("[TBI]"), lancement).trimmed().toInt();
            jingle = Fn_LitValeur(QStringLiteral("[JINGLE]"), lancement).trimmed().toInt();
            nom = Fn_LitValeur(QStringLiteral("[NOM_COMPLET]"), lancement);
        }
        const QString script = EcritLancement(zip, tbi, jingle, nom);
        // The same shuffles at each run, so a case can rely on an order.
        Aleatoire().seed(1);
        const QStringList actions = ActeurModule::Lignes(LitTexte(dossier + QStringLiteral("/actions.txt")));
        const int n = acteur.RepondAvantDebut(actions);
        const QString photos = qEnvironmentVariable("LX_CAS_PHOTOS");
        acteur.photos = photos;
        acteur.prefixe = QDir(dossier).dirName() + QLatin1Char('-');
        // The suite's pictures, so the photos show the real buttons.
        if (!photos.isEmpty()) {
            CheminsInstallation chemins = Chemins();
            chemins.dossierBoutons = QStringLiteral(LX_DONNEES "/Boutons/");
            PoseChemins(chemins);
        }
        acteur.fond = DemarreModule(script, g_fabrique);
        QPointer<Fond> &fond = acteur.fond;
        for (int i = n; i < actions.size(); ++i) {
            const QString erreur = acteur.Agit(actions[i]);
            // The first failing action ends the row, so the record is not compared. Action numbers
            // count only the kept lines, starting at 1.
            QVERIFY2(erreur.isEmpty(),
                     qPrintable(QStringLiteral("action %1 \"%2\": %3").arg(i + 1).arg(actions[i], erreur)));
            QCoreApplication::processEvents();
        }
        // The frame may already be gone, for instance after a `ferme` action or when the module
        // ended itself.
        if (fond) fond->FermeDefinitivement();
        QCoreApplication::processEvents();
        // A missing handoff file yields a null string, which `Fn_RecordLisible` turns into the
        // no-result marker.
        const QString obtenu = Fn_RecordLisible(QFile::exists(script) ? Fn_ChargeScript(script) : QString());
        const QString attendu = LitTexte(dossier + QStringLiteral("/attendu.txt"));
        if (attendu != obtenu) {
            // Setting LX_CAS_ECRIT saves obtenu.txt in the case folder, so a new expected record
            // can be taken from it.
            if (qEnvironmentVariableIsSet("LX_CAS_ECRIT")) { // writes the found record beside the expected one
                QFile f(dossier + QStringLiteral("/obtenu.txt"));
                if (f.open(QIODevice::WriteOnly)) f.write(obtenu.toUtf8());
            }
            QFAIL(
                qPrintable(QStringLiteral("record differs (- expected, + found):\n") + Fn_DiffLignes(attendu, obtenu)));
        }
    }
};
}

int LanceCasModule(int argc, char **argv, const QString &dossierCas, const FabriqueExercice &fabrique)
{
    // The application must exist before the test object; the globals are set before `qExec`
    // because `cas_data` reads them.
    QApplication app(argc, argv);
    g_dossierCas = dossierCas;
    g_fabrique = fabrique;
    CasModule t;
    return QTest::qExec(&t, argc, argv);
}

QStringList Fn_ValeursParcours(const QString &texte, const QString &cle)
{
    QStringList valeurs;
    for (const QString &l :
         QString(texte).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n')))
        if (l.startsWith(cle + QLatin1Char(' '))) valeurs << l.mid(cle.size() + 1);
    return valeurs;
}

int LancePiloteModule(int argc, char **argv, const QString &programme, const QString &parcours,
                      const FabriqueExercice &fabrique)
{
    QApplication app(argc, argv);
    DemarreProgramme(app, programme, false);
    InitialiseEnvironnement();
    DefinitDelaiApparition(0); // the scripted pupil clicks at once
    ActeurModule acteur;
    acteur.repondeur.Installe();
    QStringList erreurs;
    const QStringList nomActions = Fn_ValeursParcours(LitTexte(parcours), QStringLiteral("actions"));
    // Only the first `actions` value is used, resolved against the description's folder.
    const QString fichierActions =
        nomActions.isEmpty() ? QString() : QFileInfo(parcours).dir().absoluteFilePath(nomActions.first());
    const QStringList actions = ActeurModule::Lignes(LitTexte(fichierActions));
    if (actions.isEmpty()) erreurs << QStringLiteral("no actions in ") + fichierActions;
    const int n = acteur.RepondAvantDebut(actions);
    Aleatoire().seed(1); // the shuffles of the cases
    // The handoff path comes from the process arguments, not from a file written by the test.
    acteur.fond = DemarreModule(Fn_CheminLancement(app.arguments()), fabrique);
    if (!acteur.fond) erreurs << QStringLiteral("the module did not start");
    // Stops at the first error. A module that did not start, or an empty action list, plays
    // nothing.
    for (int i = n; erreurs.isEmpty() && i < actions.size(); ++i) {
        const QString erreur = acteur.Agit(actions[i]);
        if (!erreur.isEmpty()) erreurs << QStringLiteral("action %1 \"%2\": %3").arg(i + 1).arg(actions[i], erreur);
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    const QString rapport = qEnvironmentVariable("LX_PILOTE_RAPPORT");
    if (!rapport.isEmpty()) {
        QFile f(rapport);
        if (f.open(QIODevice::WriteOnly)) f.write(erreurs.join(QLatin1Char('\n')).toUtf8());
    }
    // The process exit code: 0 when no error was collected.
    return erreurs.isEmpty() ? 0 : 1;
}

#include "CasModule.moc"
