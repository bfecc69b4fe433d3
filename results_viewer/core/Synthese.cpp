/*
 * Builds the summary table of a member's results: one fixed-width text line per result, columns
 * joined by " |", and an average on 10. The same lines feed the printed page, where each result's
 * title and nature are appended. They also feed the CSV export, where blanks are removed, the line
 * is split on "|" and title, nature and identifier are added. Fn_TableauSynthese keeps the results
 * next to the lines, and the export and the page index both lists together, so they must keep the
 * same length.
 */
#include "results_viewer/core/Synthese.h"

#include "common/core/FichiersResultats.h"
#include "common/core/Cp1252.h"
#include "common/core/FicGestion.h"
#include "common/core/Nombres.h"

namespace
{
const QString CRLF = QStringLiteral("\r\n");

// Counts take three characters; a longer value shows it does not fit.
QString trois(const QString &v)
{
    // "7" gives "  7"; "1234" gives "***".
    return v.size() <= 3 ? v.rightJustified(3, QLatin1Char(' ')) : QStringLiteral("***");
}
}

QString Fn_LigneSynthese(const Resultat &r, QChar decimal)
{
    const Enregistrement e(r.brut);
    const QString date = e.Valeur(kCleDateRealisation);
    const QString sep = QStringLiteral(" |");
    // A "yyyy-mm-dd" date is shown as "dd-mm-yy".
    QString l = date.right(2) + QLatin1Char('-') + date.mid(5, 2) + QLatin1Char('-') + date.mid(2, 2);
    l += sep + QLatin1Char(' ') + Fn_Format(Fn_Val(e.Valeur(kCleElvAge)), 2, 2, decimal);
    l += sep + QStringLiteral("  ") + (r.evaluation ? QStringLiteral("oui") : QStringLiteral("non"));
    l += sep + QStringLiteral("   ") + trois(e.Valeur(kCleNbItems));
    l += sep + QStringLiteral("    ") + trois(e.Valeur(kCleNbJustes));
    l += sep + QStringLiteral("  ") + trois(e.Valeur(kCleNbFaux));
    l += sep + QStringLiteral("   ") + trois(e.Valeur(kCleNbAides));
    l += sep + QLatin1Char(' ') + e.Valeur(kCleTemps);
    // The score is capped at 100 and shown on 10 with at least two integer digits: 85 gives
    // "08.50" with a point sign.
    l += sep + QLatin1Char(' ') + Fn_Format(qMin(r.score, 100.0) / 10.0, 2, 2, decimal);
    return l;
}

TableauSynthese Fn_TableauSynthese(const ParametresVue &p, bool evaluationsSeules, QChar decimal)
{
    TableauSynthese t;
    const Selection s = Fn_SelectionResultats(p.fichier, p.debut, p.fin, evaluationsSeules, kLimiteSynthese);
    t.illisibles = s.illisibles;
    t.resultats = s.resultats;
    double somme = 0; // scores on 100, whole numbers in practice: kept exact
    for (const Resultat &r : s.resultats) {
        t.lignes << Fn_LigneSynthese(r, decimal);
        somme += qMin(r.score, 100.0);
    }
    // Scores of 80 and 90 give 170 / 20 = 8.5, shown as "Moyenne : 8.50/10". With no line, moyenne
    // stays empty.
    if (!t.lignes.isEmpty())
        t.moyenne = QStringLiteral("Moyenne : ") + Fn_Format(somme / (10.0 * double(t.lignes.size())), 1, 2, decimal) +
                    QStringLiteral("/10");
    // True also when the selection held exactly kLimiteSynthese results.
    t.limite = t.lignes.size() == kLimiteSynthese;
    return t;
}

QString Fn_ReferenceImpression(const Enregistrement &r)
{
    return r.Valeur(kCleTitre) + QStringLiteral(" - ") + r.Valeur(kCleNature);
}

QString Fn_ReferenceExport(const Enregistrement &r)
{
    return r.Valeur(kCleTitre) + QLatin1Char(';') + r.Valeur(kCleNature) + QLatin1Char(';') + r.Valeur(kCleIdentifiant);
}

QString Fn_NomExport(const QDate &jour, quint16 hasard, const QString &nom)
{
    QString n = nom;
    n.replace(QLatin1Char(' '), QLatin1Char('_'));
    // the name makes a file name: no folder may come from it
    n.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    // The random number is written as four uppercase hex digits: 42 gives "002A". A name "NOM
    // Prénom" becomes "NOM_Prénom", giving "Bilan_yyyy_MM_dd_002A_NOM_Prénom.csv".
    return QStringLiteral("Bilan_") + jour.toString(QStringLiteral("yyyy_MM_dd")) + QLatin1Char('_') +
           QString::number(hasard, 16).toUpper().rightJustified(4, QLatin1Char('0')) + QLatin1Char('_') + n +
           QStringLiteral(".csv");
}

QString Fn_LigneCSV(const QString &ligneTableau, const QString &referenceExport)
{
    // Every blank is removed, the column padding and any blank inside a value alike, before
    // splitting on "|".
    QStringList champs = QString(ligneTableau).remove(QLatin1Char(' ')).split(QLatin1Char('|'));
    // the reference's three values; a ";" inside a title would make a fourth
    QStringList ref = referenceExport.split(QLatin1Char(';'));
    while (ref.size() > 3) {
        // Extra pieces are merged back into the first one with their ";", so exactly three
        // reference fields remain whenever there were at least three.
        ref[0] += QLatin1Char(';') + ref[1];
        ref.removeAt(1);
    }
    champs << ref;
    for (QString &c : champs)
        c = QLatin1Char('"') + c.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return champs.join(QLatin1Char(','));
}

bool Fn_EcritExport(const QString &chemin, const TableauSynthese &t)
{
    // The lines end with CR LF, and the whole text is encoded in Windows-1252 before being written
    // by Fn_EcritFichierAtomique.
    QString texte = kEnteteCSV + CRLF;
    for (qsizetype i = 0; i < t.lignes.size(); ++i)
        texte += Fn_LigneCSV(t.lignes[i], Fn_ReferenceExport(Enregistrement(t.resultats[i].brut))) + CRLF;
    return Fn_EcritFichierAtomique(chemin, Cp1252::encode(texte));
}

QList<LigneImprimee> Fn_PageSynthese(const ParametresVue &p, const TableauSynthese &t)
{
    QList<LigneImprimee> page;
    page.append({LigneImprimee::Nom, p.nom});
    page.append({LigneImprimee::Periode, QStringLiteral("Bilan de la période du ") + Fn_DateChiffres(p.debut) +
                                             QStringLiteral(" au ") + Fn_DateChiffres(p.fin)});
    page.append({LigneImprimee::Tableau, QString()});
    // The header and each line get a "Référence" column. The extra blanks before a line's " | "
    // line it up under the header's.
    page.append({LigneImprimee::Tableau, kEnteteSynthese + QStringLiteral(" | ") + QStringLiteral("Référence")});
    for (qsizetype i = 0; i < t.lignes.size(); ++i)
        page.append({LigneImprimee::Tableau, t.lignes[i] + QStringLiteral("    | ") +
                                                 Fn_ReferenceImpression(Enregistrement(t.resultats[i].brut))});
    // An empty table line separates the rows from the average, as one precedes the header.
    page.append({LigneImprimee::Tableau, QString()});
    page.append({LigneImprimee::Moyenne, t.moyenne});
    return page;
}
