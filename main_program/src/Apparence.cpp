/*
 * Builds the 32-colour palette offered for buttons, and reads or writes the red, green and blue
 * components kept as keyed values in the settings text.
 */
#include "main_program/src/Apparence.h"

#include "common/ui/ProceduresBase.h"
#include "common/core/Script.h"

QList<QColor> Fn_PaletteApparence()
{
    QList<QColor> r;
    // Red varies slowest and blue fastest, so a swatch's index is 8 × red position + 4 × green
    // position + blue position: index 0 is (240,240,240) and index 9 is (232,240,232).
    for (int rouge : {240, 232, 224, 216})
        for (int vert : {240, 232})
            for (int bleu : {240, 232, 224, 216})
                r.append(QColor(rouge, vert, bleu));
    return r;
}

int Fn_ComposanteLue(const QString &texte, const QString &cle)
{
    if (!texte.contains(cle)) return -1;
    bool ok = false;
    const double v = Fn_LitValeur(cle, texte).toDouble(&ok);
    return ok ? Fn_EnInt(Fn_ArrondiBancaire(v)) : -1;
}

QString Fn_TexteCouleurs(const QString &texte, int rouge, int vert, int bleu)
{
    QString t = texte;
    const QPair<const char *, int> valeurs[] = {{"[ROUGE]", rouge}, {"[VERT]", vert}, {"[BLEU]", bleu}};
    for (const auto &[c, v] : valeurs) {
        const QString cle = QString::fromLatin1(c);
        const QString chiffres = QString::number(v).rightJustified(3, QLatin1Char('0'));
        if (t.contains(cle)) {
            t = Fn_RemplaceValeur(cle, t, chiffres);
        } else {
            // A line break is added first so that an appended key starts its own line.
            if (!t.isEmpty() && !t.endsWith(QStringLiteral("\r\n"))) t += QStringLiteral("\r\n");
            t += cle + chiffres + QStringLiteral("\r\n");
        }
    }
    return t;
}
