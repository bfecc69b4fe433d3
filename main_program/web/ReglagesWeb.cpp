/*
 * Reads and writes the encrypted files of connection settings, and reads the update limits and FTP
 * security options from the program's settings script. A settings file is CP1252 text encrypted
 * with CleCryptage, one "key value" line each for host, user, password and folder. The folder key
 * is passed in by the caller, so the reception and upload files share one format.
 */
#include "main_program/web/ReglagesWeb.h"

#include "common/core/Cp1252.h"
#include "common/core/Crypte.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "main_program/web/Manifeste.h"
#include "common/core/Script.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

ReglagesWeb Fn_LitReglagesWeb(const QString &chemin, const QString &cleDossier, EtatReglagesWeb *etat)
{
    ReglagesWeb r;
    QFile f(chemin);
    // Illisibles whenever the file exists; it becomes Lus only when the values read make the
    // settings valid.
    if (etat) *etat = QFileInfo::exists(chemin) ? EtatReglagesWeb::Illisibles : EtatReglagesWeb::Absents;
    // Files over 64 KiB are refused before anything is read.
    if (f.size() > 65536 || !Fn_OuvreSansLien(f, QIODevice::ReadOnly)) return r;
    const QString texte = Fn_Decrypte(Cp1252::decode(f.readAll()), CleCryptage);
    r.hote = Fn_LitValeur(kCleHote, texte);
    r.utilisateur = Fn_LitValeur(kCleUtilisateur, texte);
    r.motPasse = Fn_LitValeur(kCleMotPasse, texte);
    r.dossier = Fn_LitValeur(cleDossier, texte);
    if (etat && r.valide()) *etat = EtatReglagesWeb::Lus;
    return r;
}

bool EcritReglagesWeb(const QString &chemin, const QString &cleDossier, const ReglagesWeb &r)
{
    const QString texte = kCleHote + Fn_ValeurLigne(r.hote) + RetourLigne + kCleUtilisateur +
                          Fn_ValeurLigne(r.utilisateur) + RetourLigne + kCleMotPasse + Fn_ValeurLigne(r.motPasse) +
                          RetourLigne + cleDossier + Fn_ValeurLigne(r.dossier) + RetourLigne;
    // When Fn_FichierOrdinaireOuAbsent refuses the path, nothing is written.
    if (!Fn_FichierOrdinaireOuAbsent(chemin)) return false;
    // Owner only from the first byte on: the temporary file is narrowed
    // before anything is written into it, then renamed over the old one.
    QSaveFile f(chemin);
    // Without the fallback, QSaveFile never writes into the target in place; if no temporary file
    // can be made, open fails.
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        f.cancelWriting();
        return false;
    }
    const QByteArray octets = Cp1252::encode(Fn_Crypte(texte, CleCryptage));
    if (f.write(octets) != octets.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

namespace
{
qint64 megaoctets(const QString &texte, const QString &cle, qint64 defaut)
{
    bool ok = false;
    const qint64 v = Fn_LitValeur(cle, texte).toLongLong(&ok);
    // Values are in MiB, so "20" gives 20971520 bytes. A missing, non-numeric, zero or negative
    // value takes the default.
    return (ok && v > 0 ? v : defaut) * 1024 * 1024;
}
}

ReglagesMaj Fn_LitReglagesMaj(const CheminsInstallation &chemins)
{
    const QString texte = Fn_ChargeScript(chemins.dossierProgramme + QString::fromLatin1(kFichierReglages));
    ReglagesMaj r;
    const QString certificat = Fn_LitValeur(kCleCertificatFtp, texte);
    if (!certificat.isEmpty())
        r.securite.certificat =
            QDir::isAbsolutePath(certificat) ? certificat : chemins.dossierProgramme + Fn_CheminNatif(certificat);
    // Only the exact value "1" turns this on.
    r.securite.enClairLocal = Fn_LitValeur(kCleFtpEnClairLocal, texte) == QStringLiteral("1");
    r.maxFichier = megaoctets(texte, kCleMaxFichierMo, kMaxFichierMoDefaut);
    r.maxTotal = megaoctets(texte, kCleMaxTotalMo, kMaxTotalMoDefaut);
    r.clesEditeur = chemins.dossierFtp + kFichierClesEditeur;
    return r;
}
