/*
 * Reads the installation settings into the two globals and answers whether a profile holds a
 * right. The rights file is unscrambled with CleCryptage, so Fn_ChargeReglages should run before
 * Fn_Droit for a key set in the installation file to be used.
 */
#include "common/core/Reglages.h"

#include "common/core/Chemins.h"
#include "common/core/Crypte.h"
#include "common/core/Script.h"

QString CleCryptage = QString::fromUtf8(kCleCryptageDefaut);
QString MotPasseGenerique = QString::fromUtf8(kMotPasseGeneriqueDefaut);

void Fn_ChargeReglages()
{
    // Installation-wide settings: beside the main program, out of the pupils' reach.
    const QString texte = Fn_ChargeScript(Chemins().dossierProgramme + QString::fromLatin1(kFichierReglages));
    const QString cle = Fn_LitValeur(QStringLiteral("[CLE_CRYPTAGE]"), texte);
    // An empty value falls back to the default. This covers a missing file (Fn_ChargeScript then
    // gives an empty text), a missing key, or a value of blanks only, so a reload never keeps an
    // earlier key.
    CleCryptage = cle.isEmpty() ? QString::fromUtf8(kCleCryptageDefaut) : cle;
    const QString mp = Fn_LitValeur(QStringLiteral("[MOT_PASSE_GENERIQUE]"), texte);
    MotPasseGenerique = mp.isEmpty() ? QString::fromUtf8(kMotPasseGeneriqueDefaut) : mp;
}

bool Fn_Droit(const QString &profil, const QString &droit)
{
    // The rights file is read and unscrambled again on every call, so a change to it counts from
    // the next question.
    const QString texte =
        Fn_Decrypte(Fn_ChargeScript(Chemins().dossierDroits + QStringLiteral("FichierDroits.txt")), CleCryptage);
    const QString v =
        Fn_LitValeur(QStringLiteral("[") + profil + QStringLiteral("_") + droit + QStringLiteral("]"), texte);
    bool ok = false;
    const double n = v.toDouble(&ok);
    // The key is "[" + profil + "_" + droit + "]", e.g. "[ENS_EXPORT]". A value that is not a
    // number, such as "oui", grants nothing; "1" or "-1" grants the right.
    return ok && n != 0;
}
