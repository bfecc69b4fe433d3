#pragma once
// Small helpers the main program's windows share to create their controls
// with their name, caption, picture tag, tooltip and accessible name.
#include "Plateforme.h"   // Nomme, Fn_Police
#include <QString>

class QFont;
class QLabel;
class QPushButton;
class QWidget;

QString Fn_SansEsperluette(const QString &legende);
QPushButton *CreeBouton(QWidget *parent, const QString &nom, const QString &legende, const QString &tag = QString(),
                        const QString &bulle = QString());
QLabel *CreeEtiquette(QWidget *parent, const QString &nom, const QString &texte, const QString &accessible = QString());
// Global of the main program: its main help page.
extern QString Ch_FichierAide;
// The product's full title and web page.
inline constexpr const char *kTitreProduit = "Lexorama - Pupitre";
inline constexpr const char *kAdressePageProduit = "https://www.lexorama.fr/pupitre/";
