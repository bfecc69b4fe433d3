#pragma once
// Printing checks shared by the tests of the windows: the save dialog of
// "Enregistrer en PDF" answered, and the text of a PDF read back.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>

// Answers the next "Enregistrer en PDF" dialog with `cible`; `propose` gets
// the file it proposed.
inline void RepondEnregistrementPdf(const QString &cible, QString *propose)
{
    auto *sonde = new QTimer;
    sonde->setInterval(20);
    QObject::connect(sonde, &QTimer::timeout, [sonde, cible, propose] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!d || d->objectName() != QLatin1String("DialoguePdf")) return;
        sonde->stop();
        sonde->deleteLater();
        *propose = d->selectedFiles().value(0);
        // typed in the name box, as the user does (selectFile leaves a box that has the focus alone)
        auto *nom = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (nom)
            nom->setText(cible);
        else
            d->selectFile(cible);
        static_cast<QDialog *>(d)->accept(); // the file dialog's own accept
    });
    sonde->start();
    QTimer::singleShot(10000, sonde, [sonde] {
        sonde->stop();
        if (QWidget *m = QApplication::activeModalWidget()) m->close();
    });
}

// The text of a PDF as a reader finds it (pdftotext), "" when it cannot be read.
inline QString Fn_TextePdf(const QString &chemin)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), chemin, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
