/*
 * Builds the histogram of a member's results from the period's selection. Each result becomes a
 * bar whose height is its score, capped at 100, scaled to the frame between kHistoBase and
 * kHistoHaut. In comparative mode a bar also gets a reference height, taken from the statistics
 * line of the same exercise and version. Fn_Histo fills the bars and the average text.
 * Fn_DetailBarre and Fn_TextePeriodeHisto give one bar's RTF detail and the chart's title from the
 * same view parameters.
 */
#include "results_viewer/core/Histo.h"

#include "common/core/FichiersResultats.h"
#include "common/core/Nombres.h"

QString Fn_MessageLimiteHisto(int barres)
{
    return QStringLiteral("L'histogramme sera limité aux ") + QString::number(barres) +
           QStringLiteral(" premiers éléments.");
}

// Walks the age classes every 25 hundredths from 400 to 1900 and sums only those inside the
// window. For example, age 850 with tolerance 50 takes 08.00, 08.25, 08.50, 08.75 and 09.00.
Reference fn_TailleBarreReference(const Enregistrement &stat, int age, int tolerance, QChar decimal)
{
    Reference r;
    double scores = 0;
    for (int k = 400; k <= 1900; k += 25) {
        if (k < age - tolerance || k > age + tolerance) continue;
        // Class names are always written with a point and two integer digits, whatever the locale,
        // because they name parts of the statistics line.
        const QString classe = Fn_Format(k / 100.0, 2, 2, QLatin1Char('.'));
        Fn_SommeClasse(stat, classe, scores, r.eleves);
    }
    if (r.eleves > 0) {
        // Turns the summed scores into an average on 10: 3 pupils summing 240 give 240 / 30 = 8.
        r.moyenne = scores / (r.eleves * 10.0);
        r.bulle = QStringLiteral("Echantillon de ") + QString::number(qint64(r.eleves)) +
                  QStringLiteral(" élève(s) - Moyenne : ") + Fn_Format(r.moyenne, 1, 2, decimal);
    }
    return r;
}

Histo Fn_Histo(const ParametresVue &p, bool evaluationsSeules, const QString &statistiques, QChar decimal)
{
    Histo h;
    // At most 53 results alone, or 30 when each bar is paired with a reference.
    const int nombre = p.comparatif ? kBarresComparees : kBarresSimples;
    const Selection s = Fn_SelectionResultats(p.fichier, p.debut, p.fin, evaluationsSeules, nombre);
    h.illisibles = s.illisibles;
    double somme = 0;
    // the statistics lines already looked up, by exercise and version
    QHash<QByteArray, Enregistrement> lignes;
    for (const Resultat &r : s.resultats) {
        BarreHisto b;
        b.resultat = r;
        const double score = qMin(r.score, 100.0);
        // A zero score gets a fixed 60 twips. Otherwise each point on 100 is (4560 − 480) / 100 =
        // 40.8 twips, so a score of 50 gives 2040.
        b.hauteur = score == 0 ? 60 : (kHistoBase - kHistoHaut) / 100.0 * score;
        if (p.comparatif) {
            const Enregistrement e(r.brut);
            const QString id = e.Valeur(kCleIdentifiant), version = e.Valeur(kCleVersion);
            // Exercise and version, joined by the break mark, form the key, so each pair is
            // searched in the statistics file once for all bars.
            const QByteArray cle = (id + QChar(kMarqueSaut) + version).toUtf8();
            auto it = lignes.find(cle);
            // An empty record is cached too, so a missing line is not searched again.
            if (it == lignes.end()) it = lignes.insert(cle, Fn_LigneStatistiques(statistiques, id, &version));
            if (!it->Vide()) {
                // The stored age in years becomes hundredths with banker's rounding, matching the
                // class steps: 8.5 gives 850.
                const int age = Fn_EnInt(Fn_ArrondiBancaire(Fn_Val(e.Valeur(kCleElvAge)) * 100.0));
                const Reference ref = fn_TailleBarreReference(*it, age, p.toleranceCentiemes, decimal);
                b.reference = true;
                // The reference average is on 10, so one point is 408 twips. An average of 7 gives
                // 2856, the same height as a score of 70 on 100.
                b.hauteurReference = (kHistoBase - kHistoHaut) / 10.0 * ref.moyenne;
                b.bulleReference = ref.bulle;
            }
        }
        // Summed on 10, so that dividing by the bar count directly gives the average on 10.
        somme += score / 10.0;
        h.barres.append(b);
    }
    const double barres = double(h.barres.size());
    if (!h.barres.isEmpty() && somme / barres > 0)
        h.moyenne = QStringLiteral("Moyenne : ") + Fn_Format(somme / barres, 0, 2, decimal) + QStringLiteral("/10");
    return h;
}

// RTF text: values are escaped by Fn_RTF and framed by \b and \b0 for bold. The score is shown on
// 10 with two decimals. In comparative mode the reference follows in italics, with é written as
// \'e9.
QString Fn_DetailBarre(const BarreHisto &b, bool ligneVersion, bool comparatif, QChar decimal)
{
    const Enregistrement e(b.resultat.brut);
    auto gras = [&e](const QString &cle) {
        return QStringLiteral("\\b ") + Fn_RTF(e.Valeur(cle)) + QStringLiteral("\\b0 ");
    };
    const QString chiffres = QStringLiteral("Date : ") + gras(kCleDateRealisation) + QStringLiteral("     Items : ") +
                             gras(kCleNbItems) + QStringLiteral("     Justes : ") + gras(kCleNbJustes) +
                             QStringLiteral("     Faux : ") + gras(kCleNbFaux) + QStringLiteral("     Aides : ") +
                             gras(kCleNbAides) + QStringLiteral("     Temps : ") + gras(kCleTemps) +
                             QStringLiteral("     Score : \\b ") + Fn_Format(b.resultat.score / 10.0, 1, 2, decimal) +
                             QStringLiteral("\\b0 ");
    QStringList apres;
    if (comparatif && !b.bulleReference.isEmpty())
        apres << QStringLiteral("\\i R\\'e9f\\'e9rence : ") + Fn_RTF(b.bulleReference) + QStringLiteral("\\i0 ");
    return Fn_DetailRTF(e, ligneVersion, {chiffres}, apres);
}

QString Fn_TextePeriodeHisto(const ParametresVue &p)
{
    const QString periode = QStringLiteral(" pour la période du ") + Fn_DateChiffres(p.debut) + QStringLiteral(" au ") +
                            Fn_DateChiffres(p.fin);
    // The tolerance text is inserted as stored in the view parameters.
    if (p.comparatif)
        return QStringLiteral("Bilan comparatif (population à ±") + p.differenceAge + QStringLiteral(" mois d'écart)") +
               periode;
    return QStringLiteral("Bilan") + periode;
}
