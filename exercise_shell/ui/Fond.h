#pragma once
// The frame of a module. It takes the exercise window and connects to it: the
// window asks for the lock-down and gives the exercise title by signals, and
// never drives the frame itself.
#include <QMainWindow>

class Exercice;

// The frame: maximised, darker than the settings' background, the exercise
// window kept centred in it.
class Fond : public QMainWindow
{
    Q_OBJECT
public:
    explicit Fond(QWidget *parent = nullptr);
    void PlaceExercice(Exercice *exercice);
    // Evaluation: full screen, on top, no minimise, maximise or close.
    void Verrouille();
    bool EstVerrouille() const { return m_verrouille; }
    void FermeDefinitivement();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void Centre();
    Exercice *m_exercice = nullptr;
    bool m_verrouille = false;
    bool m_fin = false;
};
