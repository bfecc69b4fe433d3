#pragma once
// Keyboard checks shared by the tests of the windows: mnemonics of a window
// used twice, and the order in which Tab walks a window.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QStringList>
#include <QTabBar>
#include <QtTest>
#include <algorithm>

// The letter after the single "&" of a caption ("&&" is a plain "&"), lower
// case and without accent (Alt+D for "&Déconnecter"); a null char when none.
inline QChar Fn_LettreMnemonique(const QString &texte)
{
    for (qsizetype i = 0; i + 1 < texte.size(); ++i) {
        if (texte[i] != QLatin1Char('&')) continue;
        if (texte[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return QString(texte[i + 1]).normalized(QString::NormalizationForm_D).at(0).toLower();
    }
    return QChar();
}

// The letters that two visible controls of the window share: buttons,
// labels that hand the focus to a control, group boxes, tabs, menus. Each
// clash reads "d : Se &Déconnecter / Ai&de".
inline QStringList Fn_MnemoniquesEnDouble(QWidget *fenetre)
{
    QMap<QChar, QStringList> vus;
    auto note = [&vus](const QString &texte) {
        const QChar c = Fn_LettreMnemonique(texte);
        if (!c.isNull()) vus[c].append(texte);
    };
    for (QWidget *w : fenetre->findChildren<QWidget *>()) {
        if (w->window() != fenetre || !w->isVisibleTo(fenetre)) continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            note(b->text());
        else if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->buddy()) note(l->text());
        } else if (auto *g = qobject_cast<QGroupBox *>(w))
            note(g->title());
        else if (auto *t = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < t->count(); ++i)
                note(t->tabText(i));
        } else if (auto *m = qobject_cast<QMenuBar *>(w)) {
            for (QAction *a : m->actions())
                note(a->text());
        }
    }
    QStringList doubles;
    for (auto it = vus.cbegin(); it != vus.cend(); ++it)
        if (it->size() > 1) doubles << QString(it.key()) + QStringLiteral(" : ") + it->join(QStringLiteral(" / "));
    return doubles;
}

// The controls Tab visits, from the one that has the focus, once round the
// window, through real key presses (the window must be active).
inline QList<QWidget *> Fn_TourTabulation(QWidget *depart, int maximum = 60)
{
    QList<QWidget *> vus;
    QWidget *w = depart;
    for (int i = 0; i < maximum && w; ++i) {
        vus << w;
        QTest::keyClick(w, Qt::Key_Tab);
        w = QApplication::focusWidget();
        if (w == depart) break;
    }
    return vus;
}

// Where Tab breaks reading order (top to bottom, then left to right in a
// row): "A -> B" for each step that goes back up, or left in the same row.
inline QStringList Fn_TabulationHorsOrdre(QWidget *fenetre, const QList<QWidget *> &tour)
{
    QStringList fautes;
    for (qsizetype i = 1; i < tour.size(); ++i) {
        const QRect a(tour[i - 1]->mapTo(fenetre, QPoint(0, 0)), tour[i - 1]->size());
        const QRect b(tour[i]->mapTo(fenetre, QPoint(0, 0)), tour[i]->size());
        // one row: their heights overlap by half the smaller one
        const int recouvre = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
        const bool memeLigne = recouvre * 2 >= std::min(a.height(), b.height());
        const bool enOrdre = memeLigne ? b.left() > a.left() : b.top() > a.top();
        if (!enOrdre) fautes << tour[i - 1]->objectName() + QStringLiteral(" -> ") + tour[i]->objectName();
    }
    return fautes;
}
