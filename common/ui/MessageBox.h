#pragma once
// The suite's system message boxes. Tests (and programs started without a
// display) can divert them to a receiver instead of a modal window.
#include "common/core/Avis.h"
#include <QMessageBox>
#include <QString>
#include <functional>

// Receives every message; returns the button chosen (QMessageBox::StandardButton).
using RecepteurMessages = std::function<int(IconeMessage icone, const QString &titre, const QString &texte,
                                            QMessageBox::StandardButtons boutons)>;
void DefinitRecepteurMessages(RecepteurMessages recepteur);

int Message(IconeMessage icone, const QString &titre, const QString &texte,
            QMessageBox::StandardButtons boutons = QMessageBox::Ok, QWidget *parent = nullptr);
inline void MessageErreur(const QString &titre, const QString &texte) { Message(IconeMessage::Erreur, titre, texte); }
inline void MessageAttention(const QString &titre, const QString &texte)
{
    Message(IconeMessage::Attention, titre, texte);
}
inline void MessageInformation(const QString &titre, const QString &texte)
{
    Message(IconeMessage::Information, titre, texte);
}
