// Times the viewer's operations on a generated school year next to the time
// of reading the bytes of the files each one reads (median of 5 runs, files
// in the system's cache), and the memory the process holds.
//   banc_revue <folder holding Lexorama/>
#include "results_viewer/ui/AccueilBilan.h"
#include "results_viewer/ui/BilanSynthetique.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "results_viewer/ui/Histogramme.h"
#include "common/ui/MessageBox.h"
#include "results_viewer/ui/StatExo.h"
#include "results_viewer/core/StatExoDonnees.h"
#include "results_viewer/core/Synthese.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace
{
// Runs f `fois` times, times each run in milliseconds from the nanosecond count, sorts the times
// and returns the element at index fois/2. With 5 runs that is index 2, the third-fastest; with
// the 3 runs used for StatExo it is index 1.
double mediane(const std::function<void()> &f, int fois = 5)
{
    QList<double> t;
    for (int i = 0; i < fois; ++i) {
        QElapsedTimer m;
        m.start();
        f();
        t << m.nsecsElapsed() / 1e6;
    }
    std::sort(t.begin(), t.end());
    return t[fois / 2];
}

// Reads each file whole and adds up the byte counts. A file that fails to open adds zero, and the
// loop goes on to the next.
qint64 litOctets(const QStringList &fichiers)
{
    qint64 n = 0;
    for (const QString &f : fichiers) {
        QFile q(f);
        if (q.open(QIODevice::ReadOnly)) n += q.readAll().size();
    }
    return n;
}

// ru_maxrss is the peak resident size so far, so the value can only grow between calls; dividing
// by 1024 gives megabytes when ru_maxrss is in kilobytes, as on Linux.
long rssMo()
{
    struct rusage u {
    };
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Prints one row with the ratio of operation time to byte-reading time: 12 ms against 3 ms prints
// 4.00. A reading time of zero prints 0 instead of dividing.
void ligne(const char *operation, double ms, double octetsMs, qint64 octets)
{
    std::printf("%-44s %9.1f ms   octets %9.1f ms (%6.1f Mo)   rapport %5.2f\n", operation, ms, octetsMs, octets / 1e6,
                octetsMs > 0 ? ms / octetsMs : 0.0);
}
}

int main(int argc, char *argv[])
{
    // The QApplication is built before anything else because the windows timed further down need
    // one.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: banc_revue <dossier contenant Lexorama/>\n");
        return 2;
    }
    // Both hooks answer at once (Ok, and the text "droit") without showing anything, so no dialog
    // can stop a timed run.
    DefinitRecepteurMessages([](IconeMessage, const QString &, const QString &, auto) { return int(QMessageBox::Ok); });
    DefinitRepondeurRevue([](const QString &, QWidget *) { return QStringLiteral("droit"); });
    // Only the modules' folder is set here; InitialiseEnvironnement derives the rest of the layout
    // from it, which is why the folder is created first.
    PoseChemins(Fn_CheminsModules(QDir(QString::fromLocal8Bit(argv[1])).absolutePath() +
                                  QStringLiteral("/Lexorama/Programme/Modules/")));
    QDir().mkpath(Chemins().dossierModules);
    InitialiseEnvironnement();
    const QString donnees = QStringLiteral(LX_DONNEES);
    // The nomenclature file is copied from the build's data folder only when it is absent, so an
    // existing one is kept.
    if (!QFile::exists(Chemins().dossierLibelles + kFichierNomenclature)) {
        QDir().mkpath(Chemins().dossierLibelles);
        QFile::copy(donnees + QStringLiteral("/Libelles/Nomenclature_Niveaux.txt"),
                    Chemins().dossierLibelles + kFichierNomenclature);
    }

    // Results files are listed in name order, so the student picked below is the same on every
    // run; member files are listed without sorting.
    QStringList bilans;
    for (const QString &n :
         QDir(Chemins().dossierBilans).entryList({QStringLiteral("*LxBilan.txt")}, QDir::Files, QDir::Name))
        bilans << Chemins().dossierBilans + n;
    QStringList membres;
    for (const QString &n : QDir(Chemins().dossierMembres).entryList({QStringLiteral("*.xml")}, QDir::Files))
        membres << Chemins().dossierMembres + n;
    if (bilans.isEmpty()) {
        std::fprintf(stderr, "aucun fichier de résultats dans %s\n", qPrintable(Chemins().dossierBilans));
        return 1;
    }
    // The student is the first results file by name. The id is the first 19 characters of the file
    // name, and the result count is the number of newlines in the file.
    const QString eleve = bilans.first();
    const QString id = QFileInfo(eleve).fileName().left(19);
    qint64 lignes = 0;
    {
        QFile f(eleve);
        f.open(QIODevice::ReadOnly);
        lignes = f.readAll().count('\n');
    }
    std::printf("Année : %lld fichiers de résultats, %lld membres ; élève %s : %lld résultats\n\n",
                qint64(bilans.size()), qint64(membres.size()), qPrintable(id), lignes);
    // Taken before any timed work, as the baseline for the two later readings.
    const long rssDebut = rssMo();

    qint64 octetsEleve = 0, octetsAnnee = 0, octetsMembres = 0;
    // Each byte-reading baseline is timed on its own. The byte counts are whatever the last of the
    // runs read.
    const double lectureEleve = mediane([&] { octetsEleve = litOctets({eleve}); });
    // The members' files plus the student's file are the byte baseline that the home window row is
    // compared with.
    const double lectureMembres = mediane([&] { octetsMembres = litOctets(membres + QStringList{eleve}); });
    const double lectureAnnee = mediane([&] { octetsAnnee = litOctets(bilans); });

    // One set of view parameters serves the table and both histograms. The copy c adds only the
    // comparison settings, so the two histogram rows differ in those alone.
    ParametresVue p;
    p.fichier = eleve;
    p.debut = 0;
    p.fin = 100000;
    p.nom = QStringLiteral("Élève");
    p.profil = QStringLiteral("ENS");
    ligne("Synthèse (tableau, 500 lignes)", mediane([&] { Fn_TableauSynthese(p, false, QLatin1Char('.')); }),
          lectureEleve, octetsEleve);
    ligne("Histogramme simple (données)", mediane([&] { Fn_Histo(p, false, QString(), QLatin1Char('.')); }),
          lectureEleve, octetsEleve);
    ParametresVue c = p;
    c.comparatif = true;
    c.toleranceCentiemes = 50;
    // The comparative histogram also gets the establishment statistics file from the results
    // folder.
    const QString stat = Chemins().dossierBilans + kFichierStatEtablissement;
    ligne("Histogramme comparatif (données)", mediane([&] { Fn_Histo(c, false, stat, QLatin1Char('.')); }),
          lectureEleve, octetsEleve);
    // The exercise list covers the whole year's results folder, so it is compared with reading
    // every results file.
    ligne("StatExo : liste des exercices (année)", mediane([&] { Fn_ListeExercices(Chemins().dossierBilans); }),
          lectureAnnee, octetsAnnee);
    // Peak memory right after the year-wide exercise list, before any window is built.
    const long rssListe = rssMo();

    // the windows themselves, offscreen
    const QString script = Fn_ScriptVue(eleve, 0, 100000, QStringLiteral("Élève"), QStringLiteral("ENS"));
    // Each window is built and destroyed inside the lambda, so every timed run includes its
    // teardown.
    ligne("Fenêtre Accueil (liste des membres)", mediane([&] {
              AccueilBilan a;
              a.Demarre(QString());
          }),
          lectureMembres, octetsMembres);
    ligne("Fenêtre Bilan synthétique", mediane([&] { BilanSynthetique b(script); }), lectureEleve, octetsEleve);
    // Script lines end in CRLF; the appended [COMPARATIF] line, 0 here and 1 below, separates the
    // simple and comparative rows.
    ligne("Fenêtre Histogramme simple", mediane([&] { Histogramme h(script + QStringLiteral("[COMPARATIF]0\r\n")); }),
          lectureEleve, octetsEleve);
    ligne("Fenêtre Histogramme comparatif",
          mediane([&] { Histogramme h(script + QStringLiteral("[COMPARATIF]1\r\n[DIFFERENCE_AGE]6\r\n")); }),
          lectureEleve, octetsEleve);
    // Only 3 runs for the year-wide window, so the median is the second-fastest.
    ligne("Fenêtre StatExo (année)", mediane([&] { StatExo s; }, 3), lectureAnnee, octetsAnnee);
    // The last value is read after every window has been built, so it is the peak over the whole
    // benchmark.
    std::printf("\nMémoire (pic) : %ld Mo au départ, %ld Mo après la liste des exercices, %ld Mo à la fin\n", rssDebut,
                rssListe, rssMo());
    return 0;
}
