/*
 * Finds the files under a start folder whose names match a wildcard filter and whose path lies in
 * a results folder marked by the filter's first four characters. The walk recurses into subfolders
 * before it looks at each folder's own files.
 */
#include "main_program/src/Dependants.h"

#include "common/core/FicGestion.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

namespace
{
void cherche(const QString &dossier, const QRegularExpression &motif, const QString &marque, QStringList &trouves)
{
    // Lets the interface repaint and answer during a long walk.
    QCoreApplication::processEvents();
    const QDir d(dossier);
    const QDir::SortFlags tri = QDir::Name | QDir::IgnoreCase;
    const QStringList sous = d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, tri);
    for (qsizetype i = sous.size() - 1; i >= 0; --i)
        cherche(d.filePath(sous[i]), motif, marque, trouves);
    const QStringList fichiers = d.entryList(QDir::Files, tri);
    for (const QString &f : fichiers) {
        if (!motif.match(f).hasMatch()) continue;
        const QString chemin = dossier.endsWith(Fn_Separateur()) ? dossier + f : dossier + Fn_Separateur() + f;
        if (chemin.contains(marque, Qt::CaseInsensitive)) trouves.append(chemin);
    }
}
}

QStringList Fn_ChercheDependants(const QString &depart, const QString &filtre)
{
    QStringList trouves;
    if (filtre.isEmpty() || !Fn_EstDossier(depart)) return trouves;
    // "*.*" matches every name, with or without a dot.
    QString f = filtre;
    // Example: "Lx_Dupont*.*" becomes "Lx_Dupont*", since the wildcard "*.*" would require a dot
    // in the name.
    if (f.endsWith(QLatin1String("*.*"))) f.chop(2);
    const QRegularExpression motif(QRegularExpression::wildcardToRegularExpression(f),
                                   QRegularExpression::CaseInsensitiveOption);
    QString racine = Fn_CheminNatif(depart);
    // Trailing separators are dropped, but a one-character root such as "/" is kept.
    while (racine.size() > 1 && racine.endsWith(Fn_Separateur()))
        racine.chop(1);
    // The mark uses the filter as given, before the "*.*" change.
    const QString marque = QStringLiteral("bilans") + Fn_Separateur() + filtre.left(4);
    cherche(racine, motif, marque, trouves);
    return trouves;
}
