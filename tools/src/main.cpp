// Lx_Paquet: builds and checks exercise packages.
//   Lx_Paquet verifie  [--genre Genre] <dossier | paquet.zip>
//   Lx_Paquet construit [--genre Genre] <dossier> <paquet.zip>
// Exit code 0 when the package is usable, 1 when it has errors, 2 on misuse.
#include "tools/src/Paquet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace
{

// The package reader names members relative to the folder it walks; a folder
// given as "mon_exercice/", "." or "../x" is therefore made absolute and clean
// first. Messages keep the path as the user typed it.
QString absolu(const QString &chemin) { return QDir::cleanPath(QFileInfo(chemin).absoluteFilePath()); }

int usage(QTextStream &err)
{
    err << "Usage :\n"
           "  Lx_Paquet verifie  [--genre Genre] <dossier | paquet.zip>\n"
           "  Lx_Paquet construit [--genre Genre] <dossier> <paquet.zip>\n"
           "Genres : "
        << Fn_GenresConnus().join(QStringLiteral(", ")) << "\n";
    return 2;
}

void affiche(const QList<Constat> &constats, const QString &quoi, QTextStream &out, QTextStream &err)
{
    int erreurs = 0, avertissements = 0;
    for (const Constat &c : constats) {
        if (c.gravite == Constat::Erreur) {
            ++erreurs;
            err << quoi << " : ERREUR : " << c.message << "\n";
        } else {
            ++avertissements;
            err << quoi << " : attention : " << c.message << "\n";
        }
    }
    if (erreurs == 0)
        out << quoi << " : paquet correct"
            << (avertissements ? QStringLiteral(" (%1 avertissement(s))").arg(avertissements) : QString()) << ".\n";
    else
        err << quoi << " : " << erreurs << " erreur(s), paquet refusé.\n";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QStringList args = app.arguments().mid(1);
    QString genre;
    const qsizetype g = args.indexOf(QStringLiteral("--genre"));
    if (g >= 0) {
        if (g + 1 >= args.size()) return usage(err);
        genre = args.at(g + 1);
        args.remove(g, 2);
    }
    if (args.isEmpty()) return usage(err);
    const QString commande = args.takeFirst();

    if (commande == QStringLiteral("verifie") && args.size() == 1) {
        const QString source = args.first(), absSource = absolu(source);
        const ContenuPaquet c =
            QFileInfo(absSource).isDir() ? Fn_LitDossierPaquet(absSource) : Fn_LitZipPaquet(absSource);
        const QList<Constat> constats = Fn_VerifiePaquet(c, genre);
        affiche(constats, source, out, err);
        return Fn_ADesErreurs(constats) ? 1 : 0;
    }
    if (commande == QStringLiteral("construit") && args.size() == 2) {
        const QString &dossier = args.at(0), &cible = args.at(1);
        const QString absDossier = absolu(dossier), absCible = absolu(cible);
        if (!QFileInfo(absDossier).isDir()) {
            err << dossier << " : ERREUR : ce n'est pas un dossier.\n";
            return 1;
        }
        // A package written inside its own folder would be packed into the next build.
        if (absCible.startsWith(absDossier + u'/')) {
            err << cible << " : ERREUR : le paquet ne peut pas être écrit dans le dossier qu'il empaquette.\n";
            return 1;
        }
        const ContenuPaquet c = Fn_LitDossierPaquet(absDossier);
        const QList<Constat> constats = Fn_VerifiePaquet(c, genre);
        affiche(constats, dossier, out, err);
        if (Fn_ADesErreurs(constats)) return 1;
        const QString echec = Fn_EcritZipPaquet(absDossier, c.membres, absCible);
        if (!echec.isEmpty()) {
            err << cible << " : ERREUR : " << echec << "\n";
            return 1;
        }
        out << cible << " : " << c.membres.size() << " fichier(s) empaqueté(s).\n";
        return 0;
    }
    return usage(err);
}
