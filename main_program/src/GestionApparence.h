#pragma once
// Choice of the button colour shared by every window of every program.
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QScrollBar;

class GestionApparence : public QDialog
{
    Q_OBJECT
public:
    explicit GestionApparence(QWidget *parent = nullptr);
    QScrollBar *Defile_Rouge, *Defile_Vert, *Defile_Bleu;
    QLabel *Etiq_R, *Etiq_V, *Etiq_B;
    std::array<QLabel *, 32> Palet{};
    std::array<QLabel *, 2> etiq{};
    QPushButton *Btn_Aide, *Btn_Ok, *Btn_Annuler;
    void AffecteCouleurs();
    void ChoisitPastille(int indice);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Enregistre();
    QString pageAide() const;
    QString m_parametres; // the whole settings file
};
