/*
 * Builds and reads the texts of the handoff file: the launch text the main program writes for a
 * module, and the empty result record the module starts from. Every key is written on its own line
 * ending in CRLF, with the value passed through Fn_ValeurLigne. Reading looks each key up by
 * Fn_LitValeur, so the line order chosen by Fn_TexteLancement does not matter to Fn_LitLancement.
 */
#include "common/core/Echange.h"
#include "common/core/FicGestion.h"
#include "common/core/Nombres.h"
#include "common/core/Script.h"

namespace
{
// A launch value cannot add a line to the handoff file.
QString ligne(const QString &cle, const QString &valeur)
{
    return cle + Fn_ValeurLigne(valeur) + QStringLiteral("\r\n");
}
}

QString Fn_TexteLancement(const Lancement &l, OrdreLancement ordre)
{
    const QString zip = ligne(kCleExerciceZip, l.fichierExerciceZip);
    const QString nom = ligne(kCleNomComplet, l.nomComplet);
    const QString tbiNiveau =
        ligne(kCleTBI, l.modeTBI ? QStringLiteral("1") : QStringLiteral("0")) + ligne(kCleNiveau, l.niveau);
    const QString jingle = ligne(kCleJingle, QString::number(l.jingle));
    // Progression puts the name before the TBI and level lines; free choice puts it after them.
    if (ordre == OrdreLancement::Progression) return zip + nom + tbiNiveau + jingle;
    return zip + tbiNiveau + nom + jingle;
}

Lancement Fn_LitLancement(const QString &texte)
{
    Lancement l;
    l.fichierExerciceZip = Fn_LitValeur(kCleExerciceZip, texte).trimmed();
    // Only a value that Fn_Val reads as above zero turns TBI mode on.
    l.modeTBI = Fn_Val(Fn_LitValeur(kCleTBI, texte).trimmed()) > 0;
    l.nomComplet = Fn_LitValeur(kCleNomComplet, texte).trimmed();
    l.niveau = Fn_LitValeur(kCleNiveau, texte).trimmed();
    l.jingle = Fn_Entier(Fn_LitValeur(kCleJingle, texte).trimmed());
    return l;
}

const QStringList &Fn_ClesResultat()
{
    static const QStringList cles{
        kCleLivre,           kCleTome,           kCleChapitre,    kCleSection,     kCleNature,   kCleTitreExe,
        kCleNiveauClasse,    kCleTitre,          kCleIdentifiant, kCleDescription, kCleVersion,  kCleEtat,
        kCleDateRealisation, kCleFlagEvaluation, kCleNbPages,     kCleNbItems,     kCleNbJustes, kCleNbAides,
        kCleNbFaux,          kCleTemps,          kCleScore,       kCleRapportRTF};
    return cles;
}

QString Fn_ModeleResultat()
{
    QString t;
    for (const QString &cle : Fn_ClesResultat())
        t += ligne(cle, QString());
    return t;
}

bool Fn_EcritEchange(const QString &chemin, const QString &texte) { return SauveScript(chemin, texte); }

QString Fn_LitEchange(const QString &chemin)
{
    // A missing file, or one that cannot be opened for reading, gives an empty text rather than an
    // error.
    if (!Fn_FichierExiste(chemin)) return QString();
    return Fn_ChargeScript(chemin);
}

QString Fn_ScoreResultat(const QString &resultat) { return Fn_LitValeur(kCleScore, resultat).trimmed(); }

QString Fn_RapportResultat(const QString &resultat) { return Fn_LitValeur(kCleRapportRTF, resultat); }
