#pragma once
// What the editor's tests share: a folder read as package members, typing
// into a control as a teacher does, a file written from bytes.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QPair>
#include <QtTest>

inline QList<QPair<QString, QByteArray>> Fn_MembresDossier(const QString &dossier)
{
    QList<QPair<QString, QByteArray>> l;
    QDirIterator it(dossier, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly)) l.append({QDir(dossier).relativeFilePath(f.fileName()), f.readAll()});
    }
    return l;
}

// Keys as typed: a line break is Return, a letter outside ASCII its own text.
inline void Tape(QWidget *w, const QString &texte)
{
    w->setFocus();
    for (const QChar c : texte) {
        if (c == u'\n')
            QTest::keyClick(w, Qt::Key_Return);
        else if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline bool EcritFichierTest(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}
