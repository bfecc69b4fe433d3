#pragma once
// The suite's message window for pupils: title, text, optional logo and one or
// two picture buttons, described by a script text; the answer ("gauche" or
// "droit", "" when none was chosen) is given by Reponse(). The optional keys
// [TOUCHE_ECHAP] and [TOUCHE_ENTREE] name the answer of Escape and of Enter
// (the Enter answer is the default button and has the focus).
#include <QColor>
#include <QDialog>

class QLabel;
class QPushButton;
class QFrame;

class Dialogue : public QDialog
{
    Q_OBJECT
public:
    explicit Dialogue(const QString &script, QWidget *parent = nullptr);
    QString Reponse() const { return m_reponse; }
    void AfficheImage(const QString &chemin);
    double LargeurTw() const { return m_largeurTw; }
    double HauteurTw() const { return m_hauteurTw; }

    QLabel *etiq_texte;
    QFrame *cadre_image;
    QLabel *apercu;
    QPushButton *Btn_Gauche;
    QPushButton *Btn_Droit;

    // The message is a light panel in a thick dark frame, so that it never
    // reads as text printed on the page behind it (pixels at scale 1).
    static constexpr int kEpaisseurCadre = 5;
    static QColor Fn_CouleurCadre() { return QColor(36, 48, 96); }
    static QColor Fn_CouleurPanneau() { return QColor(255, 255, 255); }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void Ouvre(const QString &script);
    void Choisit(const QString &reponse);
    // The button giving that answer when it is shown, else null.
    QPushButton *Fn_Bouton(const QString &reponse) const;
    // Window size in twips as computed by the opening (the frame adds nothing).
    double m_largeurTw = 4590, m_hauteurTw = 2835;
    bool m_ouvert = false;
    // Answers of Escape and Enter ("gauche" or "droit").
    QString m_echap, m_entree;
    QString m_reponse;
};

// Script of the pupils' dialog (and of the other windows given a script
// text): one key and its value per line, each ended by CR LF.
QString Fn_ScriptDialogue(const QList<QPair<QString, QString>> &cles);

// Shows the dialog modally and returns its answer.
QString Fn_Dialogue(const QString &script, QWidget *parent = nullptr);
