#pragma once
// Controls made with their name, caption, picture tag, tooltip and the word a
// screen reader says when they show no text (Nomme): the windows of the main
// program and of the viewer make their buttons and labels with them.
#include "common/ui/Plateforme.h" // Nomme, Fn_Police
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// A caption without its mnemonic mark, trimmed.
QString Fn_SansEsperluette(const QString &legende);
// A button; without caption it speaks its tooltip, else its name after "Btn_".
QPushButton *CreeBouton(QWidget *parent, const QString &nom, const QString &legende, const QString &tag = QString(),
                        const QString &bulle = QString());
QLabel *CreeEtiquette(QWidget *parent, const QString &nom, const QString &texte, const QString &accessible = QString());
