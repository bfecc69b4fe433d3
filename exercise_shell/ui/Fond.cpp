#include "exercise_shell/ui/Fond.h"
#include "exercise_shell/ui/Exercice.h"
#include "common/ui/GlobalLexorama.h"
#include <QCloseEvent>
#include <QLayout>

Fond::Fond(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Fond"));
    setWindowTitle(NomLogiciel);
    HabilleFenetre(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Fn_CouleurAssombrie(pal.color(QPalette::Window), 48));
    setPalette(pal);
}

void Fond::PlaceExercice(Exercice *exercice)
{
    m_exercice = exercice;
    // The frame's child comes with the exercise, after the first show: a
    // window shown with a child makes Qt's screen reader bridge join the
    // session bus (a few round trips) before the window is even mapped.
    if (!centralWidget()) {
        auto *centre = new QWidget(this);
        centre->setObjectName(QStringLiteral("Fond_Centre"));
        centre->setAutoFillBackground(false);
        setCentralWidget(centre);
        // Shown and laid out now: the exercise is centred in its size.
        centre->show();
        layout()->activate();
    }
    exercice->setParent(centralWidget());
    exercice->setWindowIcon(windowIcon());
    connect(exercice, &Exercice::Fin, this, &Fond::FermeDefinitivement);
    connect(exercice, &Exercice::Verrouillage, this, &Fond::Verrouille);
    connect(exercice, &Exercice::TitreExercice, this,
            [this](const QString &titre) { setWindowTitle(windowTitle() + QStringLiteral(" - ") + titre); });
    Centre();
    exercice->show();
}

void Fond::Centre()
{
    if (!m_exercice) return;
    const QSize zone = centralWidget()->size();
    m_exercice->move(std::max(0, (zone.width() - m_exercice->width()) / 2),
                     std::max(0, (zone.height() - m_exercice->height()) / 2));
}

void Fond::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    Centre();
}

void Fond::Verrouille()
{
    m_verrouille = true;
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    showFullScreen();
}

void Fond::FermeDefinitivement()
{
    m_fin = true;
    close();
}

void Fond::closeEvent(QCloseEvent *e)
{
    if (m_fin) {
        e->accept();
        return;
    }
    // During an evaluation the frame cannot be closed.
    if (m_verrouille) {
        e->ignore();
        return;
    }
    if (m_exercice) m_exercice->Decharge(); // no result: only "Terminer" writes one
    e->accept();
}

#include "moc_Fond.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
