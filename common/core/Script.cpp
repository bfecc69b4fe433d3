#include "common/core/Script.h"
#include "common/core/Cp1252.h"
#include "common/core/FicGestion.h"
#include "common/core/Avis.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <cstdlib>

QString Fn_LitLignesCp1252(const QByteArray &octets)
{
    const QString brut = Cp1252::decode(octets);
    QString texte;
    texte.reserve(brut.size() + 2);
    qsizetype debut = 0;
    const qsizetype n = brut.size();
    while (debut < n) {
        qsizetype i = debut;
        while (i < n && brut[i] != QLatin1Char('\r'))
            ++i;
        texte += QStringView(brut).mid(debut, i - debut);
        texte += QStringLiteral("\r\n");
        if (i >= n) break;
        // CR LF or lone CR: one line end either way
        debut = (i + 1 < n && brut[i + 1] == QLatin1Char('\n')) ? i + 2 : i + 1;
    }
    return texte;
}

QString Fn_ChargeScript(const QString &chemin)
{
    if (!Fn_FichierExiste(chemin)) return QString();
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QByteArray octets = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        Avis(IconeMessage::Erreur, QStringLiteral("Arrêt du programme"),
             QStringLiteral("Le fichier ") + chemin +
                 QStringLiteral(
                     " est trop long pour être chargé dans une chaîne de script. Erreur sur Fn_ChargeScript"));
        std::exit(1);
    }
    return Fn_LitLignesCp1252(octets);
}

QString Fn_LitValeur(const QString &cle, const QString &texte)
{
    if (!cle.startsWith(QLatin1Char('[')) || !cle.endsWith(QLatin1Char(']')))
        Avis(IconeMessage::Attention, QStringLiteral("Débogage programme."),
             QStringLiteral("Attention : Erreur dans la clé ") + cle +
                 QStringLiteral("\r\nLe programme va néanmoins continuer."));
    return Fn_ValeurApresCle(QStringView(texte), QStringView(cle), QStringView(u"\r\n")).toString();
}

QString Fn_RemplaceValeur(const QString &cle, const QString &texte, const QString &valeur)
{
    if (cle.isEmpty()) return texte;
    const qsizetype p = texte.indexOf(cle);
    if (p < 0) return texte;
    const qsizetype debut = p + cle.size();
    qsizetype fin = texte.indexOf(QStringLiteral("\r\n"), debut);
    if (fin < 0) fin = texte.size();
    return texte.left(debut) + valeur + texte.mid(fin);
}

QString Fn_ValeurLigne(const QString &valeur)
{
    QString v = valeur;
    for (QChar &c : v)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0xAC)) c = QLatin1Char(' ');
    // "[NAME]" inside a value would be found by a reader looking for that key:
    // it becomes "(NAME)", which no reader takes for a key. Only the keys' own
    // form (capitals, digits, "." and "_") is touched, so that ordinary text such
    // as a sound written "le son [an]" stays as the teacher typed it.
    static const QRegularExpression cle(QStringLiteral("\\[([A-Z][A-Z0-9_.]*)\\]"));
    if (v.contains(QLatin1Char('['))) v.replace(cle, QStringLiteral("(\\1)"));
    return v;
}

bool SauveScript(const QString &chemin, const QString &texte)
{
    return Fn_EcritFichierAtomique(chemin, Cp1252::encode(texte));
}
