/*
 * Reads and builds the catalogue texts. Progression entries are padded so that the file name
 * starts at column kLargeurProgression. The list of offered progressions flags each line with a
 * leading '1' or '0'. In the free-choice list, the visible entries and the hidden script lines are
 * linked only through the file name shown in parentheses.
 */
#include "main_program/src/Catalogue.h"

#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "main_program/src/Membre.h"
#include "common/ui/ProceduresBase.h"
#include "common/core/Script.h"

#include <QDir>
#include <QFile>

QString Fn_NomListeExercices() { return QStringLiteral("Liste_Exercices.txt"); }

QStringList Fn_LitLignes(const QString &chemin)
{
    QFile f(Fn_CheminNatif(chemin));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lignes = Fn_LitLignesCp1252(f.readAll()).split(QStringLiteral("\r\n"));
    // Text ending with CR LF splits into a last empty string, which is dropped here; an unreadable
    // file gives an empty list.
    if (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
    return lignes;
}

QString Fn_LigneEnScript(const QString &ligne)
{
    return Fn_Remplace(ligne, QString(kSautEnLigne), QStringLiteral("\r\n"));
}

QString Fn_EntreeProgression(const QString &description, const QString &type, const QString &fichier)
{
    const QString texte = description + QStringLiteral(" (") + type + QStringLiteral(") ");
    // Example: "Accords" and "Grammaire" give "Accords (Grammaire) ", padded with spaces to 100
    // characters. Longer text is cut, so the file name always starts at index 100, where
    // Fn_FichierDeProgression reads it.
    return texte.left(kLargeurProgression).leftJustified(kLargeurProgression, QLatin1Char(' ')) + fichier;
}

QString Fn_FichierDeProgression(const QString &entree) { return entree.mid(kLargeurProgression); }

QStringList Fn_ScanneProgressions(const QString &dossierProgressions)
{
    QStringList entrees;
    const QDir dossier(Fn_CheminNatif(dossierProgressions));
    const QStringList fichiers = dossier.entryList(QDir::Files, QDir::Name);
    for (const QString &nom : fichiers) {
        if (!nom.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) continue;
        const QStringList lignes = Fn_LitLignes(dossier.filePath(nom));
        // Only the first line is read as the header; an empty or unreadable file still yields an
        // entry, with an empty description and type.
        const QString entete = Fn_LigneEnScript(lignes.value(0));
        entrees.append(Fn_EntreeProgression(Fn_LitValeur(QStringLiteral("[DESCRIPTION]"), entete),
                                            Fn_LitValeur(QStringLiteral("[TYPE]"), entete), nom));
    }
    TrieListe(entrees);
    return entrees;
}

QString Fn_TexteListeExercices(const QStringList &entrees)
{
    QString t;
    for (const QString &e : entrees)
        t += QLatin1Char('1') + e + QStringLiteral("\r\n");
    return t;
}

QStringList Fn_ProgressionsOffertes(const QString &cheminListe)
{
    QStringList r;
    // A line holding only the flag is skipped.
    for (const QString &l : Fn_LitLignes(cheminListe))
        if (l.size() > 1 && l.startsWith(QLatin1Char('1'))) r.append(l.mid(1));
    return r;
}

ListeModules Fn_LitModules(const QString &cheminListe)
{
    ListeModules r;
    // Any flag other than '1' counts as not offered, and lines shorter than two characters are
    // dropped.
    for (const QString &l : Fn_LitLignes(cheminListe))
        if (l.size() >= 2) r.append({l.startsWith(QLatin1Char('1')), l.mid(1)});
    return r;
}

QString Fn_TexteModules(const ListeModules &modules)
{
    QString t;
    for (const auto &[coche, texte] : modules)
        t += (coche ? QLatin1Char('1') : QLatin1Char('0')) + texte + QStringLiteral("\r\n");
    return t;
}

QString Fn_CheminPaquet(const QString &dossierVolumes, const QString &ligne)
{
    return Fn_PaquetDesCles(dossierVolumes, Fn_LigneEnScript(ligne));
}

LibreChoix Fn_ChargeLibreChoix(const QString &chemin)
{
    LibreChoix r;
    const QStringList lignes = Fn_LitLignes(chemin);
    if (lignes.isEmpty()) return r;
    r.description = Fn_LitValeur(QStringLiteral("[DESCRIPTION]"), Fn_LigneEnScript(lignes.first()));
    QString niveaux[4];
    static const char *const cles[4] = {"[LIVRE]", "[TOME]", "[CHAPITRE]", "[SECTION]"};
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const QString &ligne = lignes[i];
        if (!ligne.startsWith(QLatin1String("[EXERCICE]"))) continue;
        const QString s = Fn_LigneEnScript(ligne);
        const QString fichier = Fn_LitValeur(QStringLiteral("[FICHIER]"), s);
        r.script.append(fichier + kSautEnLigne + ligne);
        // A heading is added only for the levels whose value differs from the previous exercise's,
        // indented four spaces per level. With the same [LIVRE] and [TOME] but a new [CHAPITRE],
        // the book and volume headings are not repeated.
        for (int n = 0; n < 4; ++n) {
            const QString v = Fn_LitValeur(QString::fromLatin1(cles[n]), s);
            if (v != niveaux[n]) {
                niveaux[n] = v;
                r.entrees.append(QString(4 * qsizetype(n), QLatin1Char(' ')) + v);
            }
        }
        r.entrees.append(kMarqueExercice + Fn_LitValeur(QStringLiteral("[TITRE]"), s) + QStringLiteral(" (") + fichier +
                         QLatin1Char(')'));
    }
    // Only the hidden list is sorted while entrees keeps file order, so an entry finds its script
    // line by file name, never by index.
    TrieListe(r.script);
    return r;
}

QString Fn_LigneDeEntree(const LibreChoix &liste, const QString &entree)
{
    if (!entree.startsWith(kMarqueExercice)) return QString();
    // The last '(' is used so that a title holding parentheses still yields the file name;
    // chopped(1) drops the closing ')'.
    const qsizetype p = entree.lastIndexOf(QLatin1Char('('));
    if (p < 0) return QString();
    const QString fichier = entree.mid(p + 1).chopped(1);
    // The name with its separator, so that "ex1.zip" never finds "ex1.zip.zip".
    const int i = Fn_ChercheDebutDansListe(liste.script, fichier + kSautEnLigne);
    return i < 0 ? QString() : liste.script.at(i);
}

QString Fn_TexteImprimable(const QString &nomEleve, const QString &description, const QStringList &entrees)
{
    const QString rl = QStringLiteral("\r\n");
    QString t;
    if (!nomEleve.isEmpty()) t += nomEleve + rl;
    t += QStringLiteral("Lx-Pupitre - Liste de libre choix : ") + description + rl;
    t += QString(80, QLatin1Char('_')) + rl + rl;
    for (const QString &e : entrees) {
        const qsizetype p = e.indexOf(QLatin1Char('_'));
        // Each entry is cut at its first '_' and closed with ')', so "=> Accords (gram_01.zip)"
        // prints as "=> Accords (gram)". Lines without '_', such as headings, stay whole.
        t += (p >= 0 ? e.left(p) + QLatin1Char(')') : e) + rl;
    }
    return t + rl;
}
