/*
 * Keeps the pupil's text scale between exercises in a key file of the temporary folder, read by
 * Fn_LitEchelleTexte and written by SauveEchelleTexte.
 */
#include "exercise_shell/core/TailleTexte.h"
#include "common/core/FicGestion.h"
#include "common/core/Script.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr double kMin = 0.75, kMax = 2.0, kPas = 0.25;
const QString kCle = QStringLiteral("[ECHELLE_TEXTE]");
}

double Fn_EchelleTexteVoisine(double facteur, bool plusGrand)
{
    // Snapped to the nearest quarter first: 1.1 gives 4 quarters, one up 5, so 1.25; from 2.0 up,
    // 2.25 is clamped to 2.0.
    const double pas = std::round(facteur / kPas) + (plusGrand ? 1 : -1);
    return std::clamp(pas * kPas, kMin, kMax);
}

QString Fn_FichierEchelleTexte()
{
    const QString tmp = Fn_DossierTemporaire();
    return tmp.isEmpty() ? QString() : tmp + QStringLiteral("Lx_TailleTexte.txt");
}

double Fn_LitEchelleTexte()
{
    const QString f = Fn_FichierEchelleTexte();
    if (f.isEmpty() || !Fn_FichierExiste(f)) return 1.0;
    bool ok = false;
    const double v = Fn_LitValeur(kCle, Fn_ChargeScript(f)).trimmed().toDouble(&ok);
    // A missing file, a non-number, an infinite or NaN value all read as 1.0; other values are
    // clamped into range.
    return ok && std::isfinite(v) ? std::clamp(v, kMin, kMax) : 1.0;
}

void SauveEchelleTexte(double facteur)
{
    const QString f = Fn_FichierEchelleTexte();
    if (!f.isEmpty()) SauveScript(f, kCle + QString::number(facteur, 'f', 2) + QStringLiteral("\r\n"));
}
