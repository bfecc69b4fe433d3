/*
 * Every message of the suite goes through Message. When a receiver has been installed with
 * DefinitRecepteurMessages, that receiver gets the message; otherwise a program without a
 * QApplication writes it to the error output, and one with a QApplication shows a modal
 * QMessageBox. MessagesSurSortieSiDemande installs a receiver that writes to the error output and
 * answers by itself.
 */
#include "common/ui/MessageBox.h"
#include "common/ui/MessagesSortie.h"
#include "common/ui/GlobalLexorama.h"

#include <QApplication>
#include <QTextStream>

namespace
{
RecepteurMessages &recepteur()
{
    // Built on first use and empty until a receiver is set, so Message shows real boxes by
    // default.
    static RecepteurMessages r;
    return r;
}
}

void DefinitRecepteurMessages(RecepteurMessages r)
{
    // Setting an empty receiver brings back the modal boxes.
    recepteur() = std::move(r);
    // The core helpers' messages reach the same receiver.
    DefinitAfficheurAvis(
        [](IconeMessage icone, const QString &titre, const QString &texte) { Message(icone, titre, texte); });
}

void MessagesSurSortieSiDemande()
{
    if (!qEnvironmentVariableIsSet("LX_MESSAGES_SUR_SORTIE")) return;
    DefinitRecepteurMessages(
        [](IconeMessage, const QString &titre, const QString &texte, QMessageBox::StandardButtons boutons) {
            QTextStream(stderr) << titre << ": " << texte << Qt::endl;
            // "No" when it is among the buttons offered, "Ok" otherwise: Yes|No gives No,
            // Yes|Cancel gives Ok.
            return int(boutons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
        });
}

int Message(IconeMessage icone, const QString &titre, const QString &texte, QMessageBox::StandardButtons boutons,
            QWidget *parent)
{
    if (recepteur()) return recepteur()(icone, titre, texte, boutons);
    // A console program has no box to show, so the message is written out and Ok is returned.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QTextStream(stderr) << titre << ": " << texte << "\n";
        return QMessageBox::Ok;
    }
    QMessageBox::Icon i = QMessageBox::Information;
    switch (icone) {
    case IconeMessage::Information:
        i = QMessageBox::Information;
        break;
    case IconeMessage::Attention:
        i = QMessageBox::Warning;
        break;
    case IconeMessage::Erreur:
        i = QMessageBox::Critical;
        break;
    case IconeMessage::Question:
        i = QMessageBox::Question;
        break;
    }
    QMessageBox box(i, titre, texte, boutons, parent);
    // Named so the box can be found by its object name among the application's widgets.
    box.setObjectName(QStringLiteral("MessageSysteme"));
    // Returns the StandardButton value of the button chosen, as the receivers do.
    return box.exec();
}
