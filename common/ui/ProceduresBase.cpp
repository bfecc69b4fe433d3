/*
 * QString helpers with 1-based positions, two binary searches sharing one bisection over a list
 * sorted without regard to case, list-widget helpers keyed on entry text, and a process-wide
 * record of windows in registration order. A window can be closed by its object name from that
 * record. The record holds QPointers, so destroyed windows turn null and are purged at each
 * registration or unload.
 */
#include "common/ui/ProceduresBase.h"

#include <QDateTime>

#include <QApplication>
#include <QCoreApplication>
#include <QListWidget>
#include <QPointer>
#include <QWidget>
#include <cmath>

int Fn_DernierePosition(const QString &texte, const QString &cherche)
{
    // lastIndexOf's -1 becomes 0 and a 0-based index becomes 1-based: "abcab" searching "ab" gives
    // 4.
    if (cherche.isEmpty()) return 0;
    return int(texte.lastIndexOf(cherche)) + 1;
}

QString Fn_Remplace(const QString &texte, const QString &cherche, const QString &remplacement)
{
    // An empty search would be found at debut every time and the loop below would never advance.
    if (cherche.isEmpty()) return texte;
    QString r;
    r.reserve(texte.size());
    qsizetype debut = 0;
    for (;;) {
        const qsizetype p = texte.indexOf(cherche, debut);
        if (p < 0) break;
        r += QStringView(texte).mid(debut, p - debut);
        r += remplacement;
        // Matches are replaced left to right without overlap: "aaa" with "aa" replaced by "b"
        // gives "ba".
        debut = p + cherche.size();
    }
    r += QStringView(texte).mid(debut);
    return r;
}

namespace
{
template <typename Compare>
int bisection(const QStringList &liste, const QString &texte, Compare comparer)
{
    // The list must be sorted case-insensitively. Any matching index may come back, not
    // necessarily the first. bas and haut are exclusive bounds.
    if (texte.trimmed().isEmpty()) return -1;
    int bas = -1, haut = int(liste.size());
    while (bas < haut - 1) {
        const int milieu = bas + (haut - bas) / 2;
        const int c = comparer(liste[milieu], texte);
        if (c == 0) return milieu;
        if (c > 0)
            haut = milieu;
        else
            bas = milieu;
    }
    return -1;
}
}

int Fn_ChercheDansListe(const QStringList &liste, const QString &texte)
{
    return bisection(liste, texte,
                     [](const QString &e, const QString &t) { return QString::compare(e, t, Qt::CaseInsensitive); });
}

int Fn_ChercheDebutDansListe(const QStringList &liste, const QString &texte)
{
    return bisection(liste, texte, [](const QString &e, const QString &t) {
        // Only the entry's first t.size() characters count: {"chat","chien","lion"} with "ch"
        // matches index 1 at the first probe (bas -1, haut 3, milieu 1).
        return QString::compare(e.left(t.size()), t, Qt::CaseInsensitive);
    });
}

QStringList Fn_EntreesListe(const QListWidget *liste)
{
    QStringList l;
    for (int i = 0; i < liste->count(); ++i)
        l << liste->item(i)->text();
    return l;
}

void SelectionneDansListe(const QString &texte, QListWidget *liste)
{
    // Searching from the end makes the last of several identical entries win, and the match is
    // case-sensitive.
    for (int i = liste->count() - 1; i >= 0; --i)
        if (liste->item(i)->text() == texte) {
            liste->setCurrentRow(i);
            return;
        }
    liste->setCurrentRow(-1);
    liste->clearSelection();
}

namespace
{
QList<QPointer<QWidget>> &fenetresOuvertes()
{
    static QList<QPointer<QWidget>> l;
    return l;
}
}

void EnregistreFenetre(QWidget *fenetre)
{
    auto &l = fenetresOuvertes();
    // Registering a window again moves it to the end instead of listing it twice.
    l.removeIf([fenetre](const QPointer<QWidget> &p) { return p.isNull() || p == fenetre; });
    l.append(fenetre);
}

void DechargeFenetre(const QString &nom)
{
    auto &l = fenetresOuvertes();
    l.removeIf([](const QPointer<QWidget> &p) { return p.isNull(); });
    // From the most recent back to the second: the first window is never closed here.
    for (qsizetype i = l.size() - 1; i >= 1; --i) {
        QWidget *w = l[i];
        if (w && w->isVisible() && w->objectName() == nom) {
            w->close();
            break;
        }
    }
    QCoreApplication::processEvents();
}
