#pragma once
// The journal window: shows one RTF document (a report handed as text, or a
// journal file), with the score picture of a report, and lets the user print,
// correct, save it or open it in the word processor as his rights allow.
// Its parameters come as a script text (Fn_LitParametresJournal).
#include <QDialog>
#include <QString>

class BoiteRTF;
class QFrame;
class QLabel;
class QPrinter;
class QPushButton;

struct ParametresJournal {
    QString corps;   // report body, "¬" already turned into CR LF
    QString fichier; // journal file, may be empty
    int aspect = 0;  // 0 normal, 2 maximised
    QString profil;
};
ParametresJournal Fn_LitParametresJournal(const QString &script);

// Report body made a whole document (Arial 9 pt, red 1, green 2).
QString Fn_DocumentRapport(const QString &corps);
// Score on 10 written in a report's score line; -1 when there is none.
int Fn_ScoreDuRapport(const QString &corps);
// Number of the score picture "bilan<n>.gif" for a score on 10 (halves up).
int Fn_ImageScore(int score);

// What the buttons allow once a file is shown (nothing without a file).
struct EtatJournal {
    bool ouvrirEditeur = false, enregistrer = false, imprimer = false, modifiable = false, conseil = false;
};
EtatJournal Fn_EtatJournal(bool fichierCharge, bool droitGerer, bool droitImprimer);

class Journal : public QDialog
{
    Q_OBJECT
public:
    explicit Journal(const QString &parametres, QWidget *parent = nullptr);

    QFrame *Support_Bilan;
    QLabel *etiq_conseil;
    BoiteRTF *Saisie_texte;
    QLabel *image_score;
    QPushButton *Btn_OuvrirEditeur, *Btn_Enregistrer, *Btn_Imprimer, *Btn_Fermer;

    int Score() const { return m_score; }
    QString ImageScore() const { return m_image; }    // picture shown, "" for none
    QString SonFelicitation() const { return m_son; } // sound chosen at load
    bool SonJoue() const { return m_sonJoue; }
    int Aspect() const { return m_parametres.aspect; }

    // Writes the shown document back to the file. False when it could not.
    bool Enregistre();
    void OuvreEditeur();
    // Prints the selection, or everything when nothing is selected.
    void ImprimeSur(QPrinter *imprimante) const;

    // Shows it as the caller asks: maximised when the parameters say so.
    void Montre(bool modal);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void charge();
    ParametresJournal m_parametres;
    int m_score = -1;
    QString m_image, m_son;
    bool m_sonJoue = false;
};
