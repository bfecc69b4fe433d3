/*
 * Makes buttons and labels already named through Nomme, with a spoken word taken from the caption
 * without its '&', else the tooltip, else the name.
 */
#include "common/ui/Controles.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

QString Fn_SansEsperluette(const QString &legende)
{
    QString r = legende;
    r.remove(QLatin1Char('&'));
    return r.trimmed();
}

QPushButton *CreeBouton(QWidget *parent, const QString &nom, const QString &legende, const QString &tag,
                        const QString &bulle)
{
    auto *b = new QPushButton(legende, parent);
    QString mot = Fn_SansEsperluette(legende);
    if (mot.isEmpty()) mot = bulle.trimmed();
    if (mot.isEmpty()) mot = nom.startsWith(QStringLiteral("Btn_")) ? nom.mid(4) : nom;
    Nomme(b, nom, mot);
    if (!tag.isEmpty()) b->setProperty("Tag", tag);
    if (!bulle.isEmpty()) b->setToolTip(bulle);
    // Without autoDefault the button does not become the default on focus, so Enter is left to its
    // window.
    b->setAutoDefault(false);
    return b;
}

QLabel *CreeEtiquette(QWidget *parent, const QString &nom, const QString &texte, const QString &accessible)
{
    auto *l = new QLabel(texte, parent);
    Nomme(l, nom, accessible.isEmpty() ? Fn_SansEsperluette(texte) : accessible);
    return l;
}
