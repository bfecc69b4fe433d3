#pragma once
// The help window and the picture window of a module, and control helpers.
#include "common/ui/Plateforme.h" // Nomme
#include <QFont>
#include <QMainWindow>
#include <QSize>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextEdit;

// Read-only text box for RTF documents.
QTextEdit *Fn_CreeBoiteRTF(QWidget *parent, const QString &nom);
void ChargeRTF(QTextEdit *boite, const QString &fichier);

// Help window: an RTF document and a close button.
class FenetreAide : public QWidget
{
    Q_OBJECT
public:
    // Reads its input from the script [TITRE], [CHFICHIER_IMAGE_BOUTON], [CHFICHIER_TEXTE_RTF].
    FenetreAide(const QString &script, QWidget *cadre);
    QTextEdit *SaisieTexteRTF;
    QPushButton *Btn_Fermer;
};

// Picture window: the picture at its natural size and a close button.
class DocumentIMG : public QWidget
{
    Q_OBJECT
public:
    // Reads [TITRE], [CHFICHIER_IMAGE_BOUTON], [CHFICHIER_IMAGE].
    DocumentIMG(const QString &script, QWidget *cadre);
    QLabel *SupportImage;
    QPushButton *Btn_Fermer;
};

// A caption fitted to the text box of its control: cut into lines at its
// blanks, and the font made smaller (down to 6 points) until every line
// fits. Returns the caption with its line breaks; `police` becomes the font.
QString Fn_LegendeAjustee(const QString &texte, QFont &police, const QSize &zone);

// Picture of a button from a file (the disabled picture when given); the
// caption is shown instead when the picture is missing.
void ImageBouton(QPushButton *bouton, const QString &fichier, const QString &fichierDesactive = QString());
// A button that has just appeared (under the pointer, say, at the place of the
// one just pressed) ignores mouse clicks for a moment.
inline constexpr int kDelaiApparitionMs = 500;
void Fn_IgnoreClicsApparition(QWidget *w);
// Tests that click faster than a pupil set 0; kDélaiApparitionMs otherwise.
void DefinitDelaiApparition(int ms);
