/*
 * Gathers the exercises met in the establishment's result files, and turns one exercise's
 * statistics line into bars per age class. Fn_ListeExercices keys each result by five values
 * joined with backslashes. It keeps one record per key in a map, so the list comes out sorted by
 * key. Fn_BarresClasses then reads, for each class, the summed scores and pupil count from a
 * statistics record.
 */
#include "results_viewer/core/StatExoDonnees.h"

#include "common/core/FichiersResultats.h"
#include "common/core/Cp1252.h"
#include "common/core/Nombres.h"

#include <QDir>
#include <QMap>

QString Fn_CleExercice(QByteArrayView ligne)
{
    // The keys are encoded once, since the function runs for every line of every file.
    static const QList<QByteArray> cles = {Cp1252::encode(kCleLivre), Cp1252::encode(kCleTome),
                                           Cp1252::encode(kCleChapitre), Cp1252::encode(kCleSection),
                                           Cp1252::encode(kCleIdentifiant)};
    QByteArray c;
    for (qsizetype i = 0; i < cles.size(); ++i) {
        if (i > 0) c += '\\';
        c += Fn_ValeurBrute(ligne, cles[i]);
    }
    return Cp1252::decode(c);
}

ListeExercices Fn_ListeExercices(const QString &dossier)
{
    static const QByteArray cleAge = Cp1252::encode(kCleElvAge);
    ListeExercices l;
    QMap<QString, Enregistrement> vus;
    QStringList noms = QDir(dossier).entryList({QStringLiteral("*LxBilan.txt")}, QDir::Files, QDir::Name);
    for (const QString &nom : noms) {
        ++l.fichiers;
        Fn_ParcourtLignes(dossier + nom, [&](QByteArrayView ligne) {
            const QString cle = Fn_CleExercice(ligne);
            // A key already known is skipped before its age is read. The record kept is the first
            // of its key whose age is from 4 to below 20.
            if (vus.contains(cle)) return true;
            const QByteArrayView a = Fn_ValeurBrute(ligne, cleAge);
            const double age = Fn_Val(QString::fromLatin1(a.data(), a.size()));
            if (age < 4 || age >= 20) return true;
            // Once the map is full, a new key only sets tronquee; reading goes on, so known keys
            // are still skipped and no other entry is added.
            if (vus.size() >= kMaxExercices) {
                l.tronquee = true;
                return true;
            }
            vus.insert(cle, Enregistrement(ligne));
            return true;
        });
    }
    for (auto it = vus.cbegin(); it != vus.cend(); ++it)
        l.exercices.append({it.key(), it.value()});
    return l;
}

QList<BarreClasse> Fn_BarresClasses(const Enregistrement &stat, const QList<ClasseAge> &classes, bool etablissement,
                                    QChar decimal)
{
    QList<BarreClasse> barres;
    for (const ClasseAge &c : classes) {
        BarreClasse b;
        double t = 0, n = 0;
        if (!stat.Vide()) Fn_SommeClasse(stat, c.nom, t, n);
        // Both sums are rounded to whole numbers before dividing. A total of 240 for 3 pupils
        // gives 8, and a height of 8 × 288 = 2304 twips.
        t = double(Fn_ArrondiBancaire(t));
        n = double(Fn_ArrondiBancaire(n));
        if (n > 0) {
            b.visible = true;
            b.eleves = n;
            b.moyenne = t / (n * 10.0);
            b.hauteur = kStatPoint * b.moyenne;
            // A zero establishment average still gets 50 twips; a zero national average keeps 0.
            if (b.moyenne == 0 && etablissement) b.hauteur = 50;
            b.bulle = (etablissement ? QStringLiteral("Etablissement : ") : QStringLiteral("Global : ")) + c.libelle +
                      QStringLiteral(" - Echantillon de ") + QString::number(qint64(n)) +
                      QStringLiteral(" élève(s) - Moyenne : ") + Fn_Format(b.moyenne, 1, 2, decimal);
        }
        barres.append(b);
    }
    return barres;
}
