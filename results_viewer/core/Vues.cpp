/*
 * Implements what the views share. It reads and writes the parameter script a view receives. It
 * sorts each line of a member's results file into shown, out of period, not an evaluation or
 * unreadable, and keeps the shown ones up to a limit while still counting unreadable lines to the
 * end of the file. It also builds the RTF detail of an exercise, finds a statistics line by
 * identifier and optional version, adds up an age class's totals and reads the age-class
 * nomenclature. Every file is walked through Fn_ParcourtLignes, whose callback returns false to
 * stop the walk early.
 */
#include "results_viewer/core/Vues.h"

#include "common/core/FichiersResultats.h"
#include "common/core/Cp1252.h"
#include "common/core/Nombres.h"
#include "common/rtf/RtfEcrivain.h"
#include "common/core/Script.h"

namespace
{
// Ends each key-value entry of a script and each paragraph line of the RTF detail.
const QString CRLF = QStringLiteral("\r\n");

// The keys as the files hold them.
QByteArray octets(const QString &cle) { return Cp1252::encode(cle); }
}

ParametresVue Fn_LitParametresVue(const QString &script)
{
    ParametresVue p;
    p.fichier = Fn_LitValeur(QStringLiteral("[FICHIER]"), script);
    p.debut = (long long)Fn_Val(Fn_LitValeur(QStringLiteral("[DATE_DEBUT]"), script));
    p.fin = (long long)Fn_Val(Fn_LitValeur(QStringLiteral("[DATE_FIN]"), script));
    p.nom = Fn_LitValeur(QStringLiteral("[NOM]"), script);
    p.profil = Fn_LitValeur(QStringLiteral("[PROFIL]"), script);
    p.comparatif = Fn_Val(Fn_LitValeur(QStringLiteral("[COMPARATIF]"), script)) != 0;
    p.differenceAge = Fn_LitValeur(QStringLiteral("[DIFFERENCE_AGE]"), script);
    // The age difference in months becomes hundredths of a year. Example: 3 months gives 3 / 12 ×
    // 100 = 25; 1 month gives 8.33, rounded to 8.
    p.toleranceCentiemes = Fn_EnInt(Fn_ArrondiBancaire(Fn_Val(p.differenceAge) / 12.0 * 100.0));
    return p;
}

// Each key is followed by its value and CR LF. The comparative keys are not written here, so a
// comparative view's script has them added after this text.
QString Fn_ScriptVue(const QString &fichier, long long debut, long long fin, const QString &nom, const QString &profil)
{
    return QStringLiteral("[FICHIER]") + fichier + CRLF + QStringLiteral("[DATE_DEBUT]") + QString::number(debut) +
           CRLF + QStringLiteral("[DATE_FIN]") + QString::number(fin) + CRLF + QStringLiteral("[NOM]") + nom + CRLF +
           QStringLiteral("[PROFIL]") + profil + CRLF;
}

// Date and score are checked before the period, so a line that cannot be read is counted as
// unreadable even when it falls outside the period. r.jour and r.score are written even for lines
// that are then rejected.
Lecture Fn_LitResultat(QByteArrayView ligne, long long debut, long long fin, bool evaluationsSeules, Resultat &r)
{
    // The keys are encoded once into CP1252 bytes, so raw lines can be searched without decoding
    // each one.
    static const QByteArray cleDate = octets(kCleDateRealisation), cleScore = octets(kCleScore),
                            cleFlag = octets(kCleFlagEvaluation);
    const QByteArrayView date = Fn_ValeurBrute(ligne, cleDate);
    r.jour = Fn_JourDeDate(QString::fromLatin1(date.data(), date.size()));
    // A negative day number means the date could not be turned into a day.
    if (r.jour < 0 || !Fn_NombreStocke(Fn_ValeurBrute(ligne, cleScore), r.score)) return Lecture::Illisible;
    if (r.jour < debut || r.jour > fin) return Lecture::HorsPeriode;
    const QByteArrayView flag = Fn_ValeurBrute(ligne, cleFlag);
    // Any non-zero flag counts as an evaluation; the test lines store "-1" for an evaluation and
    // "0" otherwise.
    r.evaluation = Fn_Val(QString::fromLatin1(flag.data(), flag.size())) != 0;
    if (evaluationsSeules && !r.evaluation) return Lecture::NonEvaluation;
    // Only a shown result keeps its bytes; toByteArray copies them, so the result outlives the
    // line's view.
    r.brut = ligne.toByteArray();
    return Lecture::Montre;
}

Selection Fn_SelectionResultats(const QString &fichier, long long debut, long long fin, bool evaluationsSeules,
                                int limite)
{
    Selection s;
    // One Resultat is reused for every line. It is appended by value only when shown, so the stale
    // brut of a rejected line is never kept.
    Resultat r;
    s.fichierLu = Fn_ParcourtLignes(fichier, [&](QByteArrayView ligne) {
        switch (Fn_LitResultat(ligne, debut, fin, evaluationsSeules, r)) {
        case Lecture::Montre:
            // Past the limit, results are no longer stored but the walk goes on, so illisibles
            // counts the whole file. Example: 501 shown lines with a limit of 500 keep 500 and set
            // tronquee.
            if (s.resultats.size() < limite)
                s.resultats.append(r);
            else
                s.tronquee = true;
            break;
        case Lecture::Illisible:
            ++s.illisibles;
            break;
        default:
            break;
        }
        // Always true, so the file is read to its end.
        return true;
    });
    return s;
}

QString Fn_RTF(const QString &texte) { return RtfEcrivain::Fn_EchappeTexte(texte); }

QString Fn_DetailRTF(const Enregistrement &r, bool ligneVersion, const QStringList &avant, const QStringList &apres)
{
    // Every catalogue value is escaped for RTF before it is placed between the formatting
    // commands.
    auto v = [&r](const QString &cle) { return Fn_RTF(r.Valeur(cle)); };
    QStringList p = avant;
    p << QStringLiteral("\\fs18\\b ") + v(kCleTitre) + QStringLiteral(" - ") + v(kCleNature) +
             QStringLiteral("\\fs16\\b0 ");
    p << QStringLiteral("\\b ") + v(kCleLivre) + QStringLiteral(" / ") + v(kCleTome) + QStringLiteral(" / ") +
             v(kCleChapitre) + QStringLiteral(" / ") + v(kCleSection) + QStringLiteral("\\b0");
    p << QStringLiteral("Exercice : ") + v(kCleIdentifiant);
    // The version is stored in hundredths, so "100" prints as 1.00. The class level "09.00 CM1 (9
    // ans)" loses its first 6 characters and shows "CM1 (9 ans)".
    if (ligneVersion)
        p << QStringLiteral("Version : ") + Fn_Format(Fn_Val(r.Valeur(kCleVersion)) / 100.0, 1, 2, Fn_SigneDecimal()) +
                 QStringLiteral(" - ") + v(kCleEtat) + QStringLiteral(" - ") + QStringLiteral("Age cibl\\'e9 : ") +
                 Fn_RTF(r.Valeur(kCleNiveauClasse).mid(6));
    const QString description = r.Valeur(kCleDescription).trimmed();
    // An empty or blank description adds no paragraph.
    if (!description.isEmpty()) p << Fn_RTF(description);
    p << apres;
    // The header opens the RTF group and the closing brace appended at the end closes it.
    QString t = QString::fromLatin1(RtfEcrivain::EnTete);
    for (const QString &par : p)
        t += par + QStringLiteral("\\par ") + CRLF;
    return t + QLatin1Char('}');
}

Enregistrement Fn_LigneStatistiques(const QString &fichier, const QString &identifiant, const QString *version)
{
    static const QByteArray cleId = octets(kCleIdentifiant), cleVersion = octets(kCleVersion);
    // The identifier is encoded as the file stores it, so the comparison is made on bytes.
    const QByteArray id = Cp1252::encode(identifiant);
    // Without a version, ver stays empty and the version test below is skipped.
    const QByteArray ver = version ? Cp1252::encode(*version) : QByteArray();
    Enregistrement trouve;
    Fn_ParcourtLignes(fichier, [&](QByteArrayView ligne) {
        if (Fn_ValeurBrute(ligne, cleId) != id) return true;
        if (version && Fn_ValeurBrute(ligne, cleVersion) != ver) return true;
        // The first matching line is kept and returning false ends the walk. When no line matches,
        // trouve stays default-constructed.
        trouve = Enregistrement(ligne);
        return false;
    });
    return trouve;
}

void Fn_SommeClasse(const Enregistrement &stat, const QString &classe, double &somme, double &nombre)
{
    // The values are added into the caller's accumulators, so the caller must start them at zero
    // and may add several classes. Example: a total of 700 and a count of 10 give a mean of 70,
    // shown as 7.00.
    somme += Fn_Val(stat.Valeur(Fn_CleTotalStat(classe)));
    nombre += Fn_Val(stat.Valeur(Fn_CleNombreStat(classe)));
}

bool Fn_LitNomenclature(const QString &fichier, QList<ClasseAge> &classes, int maximum)
{
    classes.clear();
    // Blank lines are skipped without counting. Every other line gives a 5-character name and,
    // from character 6, a label of up to 13 characters, trimmed. The walk stops once maximum
    // classes are read.
    return Fn_ParcourtLignes(fichier, [&](QByteArrayView ligne) {
        const QString l = Cp1252::decode(ligne.toByteArray());
        if (l.trimmed().isEmpty()) return true;
        classes.append({l.left(5), l.mid(6, 13).trimmed()});
        return classes.size() < maximum;
    });
}

QString Fn_TexteIllisibles(int n)
{
    // Zero or a negative count gives an empty text, so no message is shown.
    if (n <= 0) return QString();
    return n == 1 ? QStringLiteral("1 ligne illisible du fichier n'est pas montrée.")
                  : QString::number(n) + QStringLiteral(" lignes illisibles du fichier ne sont pas montrées.");
}
