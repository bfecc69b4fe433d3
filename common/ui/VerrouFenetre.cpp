/*
 * Takes the establishment lock in the results folder given by Chemins(). The storage layer's wait
 * reports become a busy pointer, repainting without user input, and the caller's own callback. Any
 * refusal is then shown in an error box.
 */
#include "common/ui/VerrouFenetre.h"

#include "common/ui/GlobalLexorama.h"
#include "common/ui/MessageBox.h"
#include "common/core/VerrouEtablissement.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLockFile>

// As a window takes it: the storage only waits and reports; here the wait
// shows and the windows stay painted.
std::unique_ptr<QLockFile> Fn_VerrouEtablissement(const std::function<void(bool)> &attente)
{
    const bool fenetres = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    bool attend = false;
    QString refus;
    auto verrou = Fn_PrendVerrouEtablissement(
        Chemins().dossierBilans,
        [&](bool encore) {
            // Only changes of state act here. The pointer is set once when waiting starts and
            // restored once when it stops, and attente hears each change once.
            if (encore && !attend && fenetres) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            if (!encore && attend && fenetres) QGuiApplication::restoreOverrideCursor();
            if (encore != attend && attente) attente(encore);
            attend = encore;
            if (encore) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        },
        &refus);
    if (!refus.isEmpty()) MessageErreur(NomLogiciel, refus);
    return verrou;
}
