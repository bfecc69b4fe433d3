/*
 * Reads the association screen's own fields into EcranAssocie and checks a screen's content for
 * the authoring report. LitChamp reports whether it took the field, so unknown names can be left
 * to others. Fn_ElementsTable splits a stored table into its items, and Fn_VerifieEcranAssocie
 * uses it to warn about empty categories and unpaired marks, after first rejecting a category
 * count outside 2 to 4.
 */
#include "exercises/associe/ReglesAssocie.h"
#include "common/core/Nombres.h"

bool EcranAssocie::LitChamp(const QString &nom, const QString &valeur)
{
    if (nom == u"Data.NombreCategories") {
        NombreCategories = Fn_Entier(valeur);
        return true;
    }
    if (nom == u"Flag.DispositionVerticale") {
        DispositionVerticale = Fn_Flag(valeur);
        return true;
    }
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        // Line breaks are stored as "¬" (U+00AC), the mark Fn_ElementsTable splits on.
        if (nom == QStringLiteral("Texte.Table") + n)
            Tables[i] = QString(valeur).replace(u'\n', QChar(0xAC));
        else if (nom == QStringLiteral("Texte.Libelle") + n)
            Libelles[i] = valeur;
        else if (nom == QStringLiteral("Data.ImageFichier") + n)
            Images[i] = valeur;
        else
            continue;
        // Reached only when one of the three names for this index matched; otherwise the loop
        // tries the next index.
        return true;
    }
    return false;
}

QStringList Fn_ElementsTable(const QString &table)
{
    QStringList elements;
    for (const QString &l : table.split(QChar(0xAC)))
        if (!l.trimmed().isEmpty()) elements << l;
    return elements;
}

void Fn_VerifieEcranAssocie(const EcranAssocie &e, const EcranCommun &, Constats &c)
{
    // The layout knows two, three or four categories only.
    if (e.NombreCategories < 2 || e.NombreCategories > 4) {
        c.Erreur(QStringLiteral("Data.NombreCategories vaut %1 : il faut 2, 3 ou 4.").arg(e.NombreCategories));
        // With a wrong count, the tables are not checked.
        return;
    }
    // An empty caption is allowed: the report then names the category "ligne" and its number.
    for (int i = 0; i < e.NombreCategories; ++i) {
        const QStringList elements = Fn_ElementsTable(e.Tables[i]);
        if (elements.isEmpty())
            c.Avertit(QStringLiteral("Texte.Table%1 (les éléments de la catégorie %1) est vide.").arg(i + 1));
        for (const QString &el : elements)
            if (el.count(u'<') != el.count(u'>'))
                c.Avertit(QStringLiteral("Texte.Table%1 : « %2 » a des « < » et « > » qui ne vont pas par paires.")
                              .arg(i + 1)
                              .arg(el.trimmed()));
    }
}
