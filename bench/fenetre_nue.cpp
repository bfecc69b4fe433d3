// The floor of a module's start-up: a bare Qt window, full screen like a
// module's frame, built with the suite's flags (bench/demarrage_module).
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget fenetre;
    fenetre.showFullScreen();
    return app.exec();
}
