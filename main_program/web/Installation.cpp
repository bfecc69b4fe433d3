#include "Installation.h"

#include "Cp1252.h"
#include "FicGestion.h"
#include "GlobalLexorama.h"
#include "Nombres.h"
#include "Script.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

namespace {
const QString kSautScript = QStringLiteral("\u00AC");   // "¬": a line break inside a script line

// A relative path of a script ("\" or "/" between the parts) that cannot leave
// its root: no absolute path, drive or "..". Null when refused.
QString relatifSur(const QString &chemin)
{
    QString c = chemin;
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (c.startsWith(QLatin1Char('/')) || (c.size() >= 2 && c[1] == QLatin1Char(':')))
        return QString();
    const QStringList parties = c.split(QLatin1Char('/'));
    for (const QString &p : parties)
        if (p == QStringLiteral("..") || p.contains(QChar(0)))
            return QString();
    return c.isEmpty() ? QStringLiteral("") : c;
}

// The path inside the root, or "" when it would leave it (also through a link).
QString dansRacine(const QString &racine, const QString &relatif)
{
    const QString r = QDir::cleanPath(Fn_CheminNatif(racine));
    const QString c = QDir::cleanPath(r + QLatin1Char('/') + relatif);
    if (!c.startsWith(r + QLatin1Char('/')))
        return QString();
    // The deepest existing folder on the way must really be inside the root.
    QString existant = QFileInfo(c).path();
    while (!QFileInfo(existant).exists() && existant.size() > r.size())
        existant = QFileInfo(existant).path();
    const QString reelRacine = QFileInfo(r).canonicalFilePath();
    const QString reel = QFileInfo(existant).canonicalFilePath();
    if (!reelRacine.isEmpty() && reel != reelRacine && !reel.startsWith(reelRacine + QLatin1Char('/')))
        return QString();
    return c;
}

QDateTime depuisJourSerie(double jour)
{
    const double entier = std::floor(jour);
    const QDate d = QDate(1899, 12, 30).addDays(qint64(entier));
    const int ms = int(std::lround((jour - entier) * 86400000.0));
    return QDateTime(d, QTime(0, 0)).addMSecs(ms);
}

bool copie(const QString &source, const QString &cible)
{
    QFile s(source);
    if (!Fn_OuvreSansLien(s, QIODevice::ReadOnly))
        return false;
    QSaveFile c(cible);
    c.setDirectWriteFallback(false);
    if (!c.open(QIODevice::WriteOnly))
        return false;
    char tampon[65536];
    qint64 lu = 0;
    while ((lu = s.read(tampon, sizeof tampon)) > 0)
        if (c.write(tampon, lu) != lu) {
            c.cancelWriting();
            return false;
        }
    if (lu < 0) {
        c.cancelWriting();
        return false;
    }
    return c.commit();
}
}

Installateur::Installateur(const QDateTime &maintenant) : m_maintenant(maintenant), m_racine(Ch_DossierProgramme) {}

void Installateur::note(const QString &texte) { m_historique += texte + RetourLigne; }

void Installateur::refuse(const QString &cle, const QString &valeur)
{
    note(QStringLiteral("> Ligne refusée, nom ou chemin hors de son dossier : ") + cle + valeur);
}

bool Installateur::ExecuteScript(const QString &tampon)
{
    const QString chemin = Fn_CheminReel(tampon + kScriptInstallation);
    QFile f(chemin);
    if (!QFileInfo(chemin).isFile() || f.size() > 8 * 1024 * 1024 || !Fn_OuvreSansLien(f, QIODevice::ReadOnly))
        return false;
    const QStringList lignes = Fn_LitLignesCp1252(f.readAll()).split(RetourLigne);
    for (const QString &l : lignes)
        ExecuteLigne(l, tampon);
    note(QString(30, QLatin1Char('-')));
    return true;
}

void Installateur::ExecuteLigne(const QString &ligne, const QString &tampon)
{
    const QString script = QString(ligne).replace(kSautScript, RetourLigne);
    const QString debut = script.left(7);
    if (debut == QStringLiteral("[RACINE"))
        ligneRacine(script);
    else if (debut == QStringLiteral("[FICHIE"))
        ligneFichier(script, tampon);
    else if (debut == QStringLiteral("[SUPPRI"))
        ligneSuppression(script);
}

void Installateur::ligneRacine(const QString &script)
{
    const QString racine = Fn_LitValeur(QStringLiteral("[RACINE]"), script);
    struct Place {
        const char *nom;
        const QString *dossier;
        const char *titre;
    };
    static const Place places[] = {
        {"{lexorama_membres}", &Ch_DossierMembres, "Mise à jour des membres du "},
        {"{lexorama_volumes}", &Ch_DossierVolumes, "Mise à jour d'exercices du "},
        {"{lexorama_programme}", &Ch_DossierProgramme, "Mise à jour de programmes du "},
        {"{lexorama_droits}", &Ch_DossierDroits, "Mise à jour de programmes du "},
    };
    QString titre;
    for (const Place &p : places)
        if (racine == QLatin1String(p.nom)) {
            m_racine = *p.dossier;
            titre = QString::fromUtf8(p.titre);
        }
    note(titre + Fn_LitValeur(QStringLiteral("[DATE]"), script) + QStringLiteral(" installée le ") +
         m_maintenant.toString(QStringLiteral("dd/MM/yyyy")));
    note(QStringLiteral("Nombre de fichiers traités : ") + Fn_LitValeur(QStringLiteral("[NOMBRE]"), script));
    const QString commentaire = Fn_LitValeur(QStringLiteral("[COMMENTAIRE]"), script);
    if (!commentaire.isEmpty())
        note(QString(commentaire).replace(QLatin1Char('|'), RetourLigne));
}

void Installateur::ligneFichier(const QString &script, const QString &tampon)
{
    const QString fichier = Fn_LitValeur(QStringLiteral("[FICHIER]"), script);
    const QString chemin = Fn_LitValeur(QStringLiteral("[CHEMIN]"), script);
    // The source is a file of the package: a plain name in the scratch folder.
    if (fichier.isEmpty() || fichier.contains(QLatin1Char('/')) || fichier.contains(QLatin1Char('\\')) ||
        fichier == QStringLiteral("..") || fichier == QStringLiteral(".")) {
        refuse(QStringLiteral("[FICHIER]"), fichier);
        return;
    }
    const QString source = tampon + fichier;
    if (!QFileInfo(source).isFile() || QFileInfo(source).isSymLink())
        return;
    const QString relatif = relatifSur(chemin);
    if (relatif.isNull() || dansRacine(m_racine, relatif + QLatin1Char('/') + fichier).isEmpty()) {
        refuse(QStringLiteral("[CHEMIN]"), chemin);
        return;
    }
    const QString dossier = Fn_CheminNatif(m_racine + relatif);
    if (!Fn_EstDossier(dossier) && !CreeArborescence(dossier))
        return;
    const QString cible = dansRacine(m_racine, relatif + QLatin1Char('/') + fichier);
    if (cible.isEmpty()) {
        refuse(QStringLiteral("[CHEMIN]"), chemin);
        return;
    }
    QString date = Fn_LitValeur(QStringLiteral("[DATE]"), script);
    const QDateTime quand = depuisJourSerie(Fn_Val(date.replace(QLatin1Char(','), QLatin1Char('.'))));
    const QFileInfo existant(cible);
    if (existant.exists()) {
        // 0.0001 day of leeway (file systems keep dates more or less finely).
        if (existant.lastModified() >= quand.addMSecs(-8640)) {
            note(QStringLiteral("> Remplacement refusé car fichier déjà présent est de même date ou plus récent : ") + cible);
            return;
        }
        note(QStringLiteral("> Remplacement de : ") + cible);
    } else {
        note(QStringLiteral("> Ajout de : ") + cible);
    }
    // Replaced in one step: the old file stays whole until the new one is.
    if (!copie(source, cible))
        note(QStringLiteral("> Echec de la copie vers : ") + cible);
}

void Installateur::ligneSuppression(const QString &script)
{
    const QString nom = Fn_LitValeur(QStringLiteral("[SUPPRIME]"), script);
    const QString relatif = relatifSur(nom);
    const QString cible = relatif.isEmpty() ? QString() : dansRacine(m_racine, relatif);
    if (cible.isEmpty()) {
        refuse(QStringLiteral("[SUPPRIME]"), nom);
        return;
    }
    const QFileInfo i(cible);
    if ((i.isFile() || i.isSymLink()) && QFile::remove(cible))
        note(QStringLiteral("> Suppression de : ") + cible);
    else
        note(QStringLiteral("> Fichier absent - Echec suppression de : ") + cible);
}

QString Fn_FichierHistorique(const QString &dossier, const QDateTime &maintenant)
{
    return dossier + QStringLiteral("MAJ_Historique_") + maintenant.toString(QStringLiteral("yyyy")) + QStringLiteral(".txt");
}

bool AjouteHistorique(const QString &dossier, const QString &texte, const QDateTime &maintenant)
{
    const QString chemin = Fn_FichierHistorique(dossier, maintenant);
    QByteArray octets;
    QFile f(chemin);
    if (f.exists()) {
        if (!Fn_OuvreSansLien(f, QIODevice::ReadOnly))
            return false;
        octets = f.readAll();
        f.close();
    }
    return Fn_EcritFichierAtomique(chemin, octets + Cp1252::encode(texte));
}
