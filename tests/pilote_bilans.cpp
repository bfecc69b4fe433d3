// Storage driver of the kill harness: stores results through the real storage
// code in a loop, as a workstation of the classroom would, and says on its
// output where it stands, so that a kill can be placed and checked.
//
//   pilote_bilans stocke <results> <export> <labels> <identifier> <writer> <first> [<count>]
//       stores results <first>, <first>+1, ... (endless without a count); prints
//       "debut <n>" before each and "fait <n>" once it is stored.
//   pilote_bilans lit <journal.rtf>
//       prints the journal's text as the suite's RTF reader reads it.
#include "main_program/boucle/Bilans.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/MessageBox.h"
#include "common/rtf/RtfLecteur.h"

#include <QGuiApplication>
#include <QFile>
#include <QTextDocument>

#include <cstdio>

namespace
{
const QString CRLF = QStringLiteral("\r\n");

// Result n of a writer: three exercises, scores spread over 0..100, a mark
// "<writer>-<n>" in a value both stored records keep and in the report.
QString resultat(const QString &ecrivain, long long n)
{
    const QString marque = ecrivain + QLatin1Char('-') + QString::number(n);
    const int score = int((n * 37 + ecrivain.size() * 11) % 101);
    const QString rapport = QStringLiteral("{\\b Résultat ") + marque +
                            QStringLiteral("}\\par ¬Score sur 10 : \\fs28\\b\\cf2 ") + QString::number(score / 10) +
                            QStringLiteral("\\fs20\\b0\\cf0 \\par ¬");
    QString r;
    auto cle = [&r](const char *nom, const QString &valeur) { r += QString::fromLatin1(nom) + valeur + CRLF; };
    cle("[EXE.LIVRE]", QStringLiteral("Francais"));
    cle("[EXE.TOME]", QStringLiteral("T"));
    cle("[EXE.CHAPITRE]", QStringLiteral("C"));
    cle("[EXE.SECTION]", QStringLiteral("S"));
    cle("[EXE.NATURE]", QStringLiteral("Surlignage"));
    cle("[EXE.TITRE]", QStringLiteral("Les noms"));
    cle("[EXE.NIVEAUCLASSE]", QStringLiteral("CE2"));
    cle("[DC.TITLE]", QStringLiteral("Titre"));
    cle("[DC.IDENTIFIER]", QStringLiteral("LX-HARNAIS-") + QString::number(n % 3));
    cle("[DC.DESCRIPTION]", QString());
    cle("[VIE.VERSION]", QStringLiteral("1.0"));
    cle("[VIE.ETAT]", QStringLiteral("Validé"));
    cle("[BILAN.DATE_REALISATION]", QStringLiteral("2026-12-13"));
    cle("[BILAN.FLAG_EVALUATION]", QStringLiteral("0"));
    cle("[BILAN.NB_PAGES_COMPTABILISEES]", QStringLiteral("1"));
    cle("[BILAN.NB_ITEMS]", QStringLiteral("4"));
    cle("[BILAN.NB_JUSTES]", QStringLiteral("3"));
    cle("[BILAN.NB_AIDES]", QStringLiteral("0"));
    cle("[BILAN.NB_FAUX]", QStringLiteral("1"));
    cle("[BILAN.TEMPS_REALISATION]", marque);
    cle("[BILAN.SCORE]", QString::number(score).rightJustified(3, QLatin1Char('0')));
    cle("[BILAN.RAPPORT_RTF]", rapport);
    return r;
}

int stocke(const QStringList &a)
{
    if (a.size() < 6) return 2;
    CheminsInstallation chemins;
    chemins.dossierBilans = a[0];
    chemins.dossierExpWeb = a[1];
    chemins.dossierLibelles = a[2];
    const MembreBilan m{a[3],
                        QStringLiteral("Nom"),
                        QStringLiteral("Prénom"),
                        QStringLiteral("ELV"),
                        QStringLiteral("F"),
                        QStringLiteral("2018-06-12"),
                        true};
    const QString ecrivain = a[4];
    const long long premier = a[5].toLongLong();
    const long long nombre = a.size() > 6 ? a[6].toLongLong() : -1;
    for (long long n = premier; nombre < 0 || n < premier + nombre; ++n) {
        std::printf("debut %lld\n", n);
        std::fflush(stdout);
        if (!SauveBilans(chemins, resultat(ecrivain, n), m)) return 1;
        std::printf("fait %lld\n", n);
        std::fflush(stdout);
    }
    return 0;
}

int lit(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return 2;
    QTextDocument doc;
    if (!RtfLecteur::Charge(doc, RtfLecteur::Fn_TexteDepuisOctets(f.readAll()))) return 3;
    std::fputs(doc.toPlainText().toUtf8().constData(), stdout);
    return 0;
}
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QStringList a = app.arguments().mid(1);
    // a message would wait for a click nobody gives: it goes to the error output
    DefinitRecepteurMessages([](IconeMessage, const QString &titre, const QString &texte, auto) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(titre), qPrintable(texte));
        return 0;
    });
    if (a.isEmpty()) return 2;
    const QString mode = a.takeFirst();
    if (mode == QLatin1String("stocke")) return stocke(a);
    if (mode == QLatin1String("lit") && a.size() == 1) return lit(a[0]);
    return 2;
}
