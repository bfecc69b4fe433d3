// placeholder, filled below
#include <QtTest>
class ShellFenetre : public QObject { Q_OBJECT private slots: void vide() {} };
// QTEST_MAIN supplies main(), creating the application and running each private slot as a test.
QTEST_MAIN(ShellFenetre)
#include "shell_fenetre.moc"
