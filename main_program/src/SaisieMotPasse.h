#pragma once
// The small password window: a prompt in, the typed text (trimmed) out, or ""
// when the user cancels.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class SaisieMotPasse : public QDialog
{
    Q_OBJECT
public:
    explicit SaisieMotPasse(const QString &invite, QWidget *parent = nullptr);
    // The text confirmed with "Suite"; "" until then.
    QString Reponse() const { return m_reponse; }
    QLabel *Etiq_Commentaire;
    QLineEdit *Saisie_texte;
    QPushButton *Btn_Ok, *Btn_Annuler;

private:
    QString m_reponse;
};

// Shows the window with its prompt and returns the answer.
QString Fn_DemandeMotPasse(const QString &invite, QWidget *parent = nullptr);
