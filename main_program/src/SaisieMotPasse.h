#pragma once
// The small password window: the prompt comes in ScriptDialogue, the typed
// text (trimmed) goes back in it, or "" when the user cancels.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class SaisieMotPasse : public QDialog {
    Q_OBJECT
public:
    explicit SaisieMotPasse(QWidget *parent = nullptr);
    QLabel *Etiq_Commentaire;
    QLineEdit *Saisie_texte;
    QPushButton *Btn_Ok, *Btn_Annuler;
};

// Puts the prompt into ScriptDialogue, shows the window and returns the answer.
QString Fn_DemandeMotPasse(const QString &invite, QWidget *parent = nullptr);
