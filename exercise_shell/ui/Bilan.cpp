/*
 * Keeps the run's figures and builds two outputs from them: an RTF report, written line by line,
 * and a result record made from the key template. Initialise must come first: it resets the record
 * to the template, fills the descriptive keys from Meta.xml and writes the report's heading. For
 * each counted page, EnTetePage opens a section and ComptabiliseEcran adds the screen's figures to
 * the run counters and to SommeScores. Termine closes the report, writes the figures and the date
 * into the record, then stores the whole report as the value of a single key.
 */
#include "exercise_shell/ui/Bilan.h"
#include "common/core/Cp1252.h"
#include "common/core/Echange.h"
#include "common/ui/GlobalLexorama.h"
#include "common/core/LectureXml.h"
#include "common/ui/ProceduresBase.h"
#include "common/rtf/RtfEcrivain.h"
#include "common/core/Script.h"
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>

namespace
{
// The keys that Meta.xml fills: the first twelve of the record.
constexpr int kNbClesDescriptives = 12;

// Only keys at positions 0 to 11 of Fn_ClesResultat count as descriptive. A key that is not in the
// list gives -1 and is rejected.
bool Fn_CleDescriptive(const QString &cle)
{
    const qsizetype i = Fn_ClesResultat().indexOf(cle);
    return i >= 0 && i < kNbClesDescriptives;
}

// A value kept on its line of the record: CR, LF and the break mark become
// spaces, and a key written in it ("[BILAN.SCORE]") loses its brackets, since
// a key is looked up wherever it stands in the record.
QString Fn_ValeurSurUneLigne(QString v)
{
    // The brackets become parentheses, so a key written inside a value can't be found and replaced
    // by a later Fn_RemplaceValeur.
    v = Fn_ValeurLigne(v);
    static const QRegularExpression cle(QStringLiteral("\\[([A-Z0-9_]+(?:\\.[A-Z0-9_]+)*)\\]"));
    v.replace(cle, QStringLiteral("(\\1)"));
    return v;
}

// When RetourLigneRTF is empty, the line end is an RTF paragraph mark followed by CRLF.
QString FinLigne() { return RetourLigneRTF.isEmpty() ? QStringLiteral("\\par \r\n") : RetourLigneRTF; }
}

// The text is escaped one character at a time, so the result is at least as long as the input,
// which is why that size is reserved.
QString Fn_TexteRapport(const QString &texte)
{
    // Braces and backslashes escaped; letters of the code page stay as they
    // are (the report is stored as Windows-1252), others through the writer.
    QString r;
    r.reserve(texte.size());
    for (const QChar c : texte) {
        if (c == u'\\' || c == u'{' || c == u'}') {
            r += u'\\';
            r += c;
        } else if (c == QChar(0xAC) || Cp1252::code(c) >= 0) {
            r += c;
        } else {
            r += RtfEcrivain::Fn_EchappeTexte(QString(c));
        }
    }
    return r;
}

QString Bilan::Fn_ModeleBilan() { return Fn_ModeleResultat(); }

QString Bilan::Fn_Duree(const QDateTime &debut, const QDateTime &fin)
{
    qint64 s = debut.secsTo(fin);
    if (s < 0) s = 0;
    // Whole hours are removed before splitting the rest into minutes and seconds. For example,
    // 3725 s becomes 125 s, written "02:05". A negative span (fin before debut) gives "00:00".
    s %= 3600;
    return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

void Bilan::AjouteLigne(const QString &ligne) { RapportRTF += ligne + FinLigne(); }

void Bilan::Initialise(const QString &fichierMeta, bool evaluation, const QDate &jour)
{
    ScriptBilan = Fn_ModeleBilan();
    RapportRTF.clear();
    QDomDocument doc;
    // When Meta.xml can't be loaded, the record stays as the bare template and the report stays
    // empty, with no heading.
    if (!Fn_ChargeFichierXml(fichierMeta, doc)) return;
    const QDomElement racine = doc.documentElement();
    for (const char *groupe : {"rdf:RDF", "Exe", "Vie"}) {
        const QDomElement g = racine.firstChildElement(QString::fromLatin1(groupe));
        for (QDomElement c = g.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            // A tag such as <titre> is looked up as the key "[TITRE]".
            const QString cle = QLatin1Char('[') + c.tagName().toUpper() + QLatin1Char(']');
            // Only the descriptive keys; the figures of the run are never taken from the package.
            if (!Fn_CleDescriptive(cle)) continue;
            ScriptBilan = Fn_RemplaceValeur(cle, ScriptBilan, Fn_ValeurSurUneLigne(c.text()));
        }
    }
    // Texts of the package go into the report as text, never as RTF.
    auto val = [this](const QString &cle) { return Fn_TexteRapport(Fn_LitValeur(cle, ScriptBilan)); };
    // Date words in French whatever the system's language.
    QString ligneDate = QLocale(QLocale::French, QLocale::France).toString(jour, QStringLiteral("dddd dd MMMM yyyy"));
    // This mark follows the date on the same line, and only for an evaluation.
    if (evaluation) ligneDate += QStringLiteral("  \\u Evaluation \\u0 ");
    AjouteLigne(ligneDate);
    AjouteLigne(val(kCleLivre) + QStringLiteral(" - ") + val(kCleTome));
    AjouteLigne(val(kCleChapitre) + QStringLiteral(" - ") + val(kCleSection));
    AjouteLigne(QStringLiteral("\\fs22\\b ") + val(kCleTitreExe) + QStringLiteral(" - ") + val(kCleTitre) +
                QStringLiteral("\\fs20\\b0 "));
    const QString description = val(kCleDescription);
    // The description line is left out when the description is empty.
    if (!description.isEmpty()) AjouteLigne(QStringLiteral("Descriptif :\\i ") + description + QStringLiteral("\\i0 "));
}

void Bilan::EnTetePage(int page, const QString &consigne)
{
    AjouteLigne(QString(50, QLatin1Char('-')));
    QString ligne = QStringLiteral("Page n° ") + QString::number(page);
    if (!consigne.isEmpty()) {
        // The instruction breaks at 0xAC. Each piece is escaped on its own and the pieces are
        // joined with RTF paragraph breaks inside one italic span.
        QStringList morceaux = consigne.split(QChar(0xAC));
        for (QString &m : morceaux)
            m = Fn_TexteRapport(m);
        ligne += QStringLiteral("\\i  - ") + morceaux.join(QStringLiteral("\\par \r\n")) + QStringLiteral("\\i0");
    }
    AjouteLigne(ligne);
}

bool Bilan::ComptabiliseEcran(Notation notation)
{
    const bool points = notation == Notation::Points;
    NbFaux += NbFauxEcran;
    // With Points, the right answers are the items minus the errors. Otherwise they are the right
    // answers found on the screen.
    NbJustes += points ? NbItemsEcran - NbFauxEcran : NbJustesEcran;
    bool recompense = false;
    if (NbItemsEcran >= 1) {
        // Worked example with 4 items, 3 right and 1 wrong: Ecart gives 2, which is 50 on 100.
        // Correction and Points give 3, which is 75.
        const int juste = notation == Notation::Ecart ? NbJustesEcran - NbFauxEcran : NbItemsEcran - NbFauxEcran;
        const double x = double(juste) / double(NbItemsEcran) * 100.0;
        // A negative score (more errors than right answers under Ecart) adds nothing. Otherwise
        // the running sum plus this screen's score is rounded to an int.
        if (x >= 0) SommeScores = Fn_EnInt(Fn_ArrondiBancaire(SommeScores + x));
    } else if (NbFauxEcran == 0) {
        SommeScores += 100;
        recompense = true;
    }
    if (points)
        AjouteLigne(QStringLiteral("A trouver : %1 - Erreurs : %2").arg(NbItemsEcran).arg(NbFauxEcran));
    else
        AjouteLigne(QStringLiteral("A trouver : %1 - Trouvés : %2 - Erreurs : %3")
                        .arg(NbItemsEcran)
                        .arg(NbJustesEcran)
                        .arg(NbFauxEcran));
    return recompense;
}

int Bilan::Fn_ScoreFinal() const
{
    // With no counted page there is nothing to divide, so the result is -1.
    if (NbPagesComptabilisees <= 0) return -1;
    // The mean of the page scores. For example, 150 over 2 pages gives 75.
    return Fn_EnInt(Fn_ArrondiBancaire(double(SommeScores) / double(NbPagesComptabilisees)));
}

void Bilan::Termine(const QDateTime &debut, const QDateTime &fin, bool evaluation, const QString &separateur)
{
    auto pose = [this](const QString &cle, const QString &v) { ScriptBilan = Fn_RemplaceValeur(cle, ScriptBilan, v); };
    // With no counted page the report gives only the duration, and no figure key of the record is
    // written.
    if (NbPagesComptabilisees == 0) {
        AjouteLigne(QString(50, QLatin1Char('=')));
        AjouteLigne(QStringLiteral("Durée : ") + Fn_Duree(debut, fin) +
                    QStringLiteral("  - Ce travail ne fait pas l'objet d'un bilan chiffré."));
    } else {
        const int score = Fn_ScoreFinal();
        if (NbAides > 0) {
            AjouteLigne(QString(50, QLatin1Char('-')));
            AjouteLigne(QStringLiteral("L'aide a été appelée %1 fois").arg(NbAides));
        }
        AjouteLigne(QString(50, QLatin1Char('=')));
        AjouteLigne(QStringLiteral("Durée : ") + Fn_Duree(debut, fin));
        // For example, score 75 gives "7.50", which becomes "7,50" with a comma separator.
        QString note = QString::number(score / 10.0, 'f', 2);
        note.replace(QLatin1Char('.'), separateur);
        // RTF colour 2 is used from 50 (5 out of 10) upward, colour 1 below.
        AjouteLigne(QStringLiteral("Score sur 10 : \\fs28\\b\\cf%1 ").arg(score >= 50 ? 2 : 1) + note +
                    QStringLiteral("\\fs20\\b0\\cf0 "));
        pose(kCleNbItems, QString::number(NbItems));
        pose(kCleNbJustes, QString::number(NbJustes));
        pose(kCleNbAides, QString::number(NbAides));
        pose(kCleNbFaux, QString::number(NbFaux));
        // The score is padded to three digits, so 75 is written "075".
        pose(kCleScore, QString::number(score).rightJustified(3, QLatin1Char('0')));
    }
    RapportRTF += QStringLiteral("\\fs24\\b ") + QString(40, QLatin1Char('=')) + QStringLiteral("\\fs20\\b0\\par \r\n");
    pose(kCleDateRealisation, fin.date().toString(QStringLiteral("yyyy-MM-dd")));
    // In the record, an evaluation is written -1 and an ordinary run 0.
    pose(kCleFlagEvaluation, evaluation ? QStringLiteral("-1") : QStringLiteral("0"));
    pose(kCleNbPages, QString::number(NbPagesComptabilisees));
    pose(kCleTemps, Fn_Duree(debut, fin));
    QString rapport = RapportRTF;
    // CRLF becomes the 0xAC break mark, so the whole report fits on the single line of its key in
    // the record.
    rapport.replace(QStringLiteral("\r\n"), QString(QChar(0xAC)));
    pose(kCleRapportRTF, rapport);
}
