#pragma once
// The establishment's lock: taken while the shared result files are written
// (the results storage of the main program, the viewer's year reset).
#include <QString>
#include <functional>
#include <memory>

class QLockFile;

// Lock (in `dossierBilans`) taken while the establishment's shared result files are written
// (statistics, anonymous results, export file); nullptr when it cannot be had,
// or when a link stands in its place (`refus`, when given, then holds the
// message naming it). While it waits for another workstation, `attente` is
// called with true every tenth of a second (the window keeps itself painted
// there), then once with false. Nothing here shows a window or runs events.
std::unique_ptr<QLockFile> Fn_PrendVerrouEtablissement(const QString &dossierBilans,
                                                       const std::function<void(bool)> &attente = {},
                                                       QString *refus = nullptr);
// The message naming a link (or other non-regular file) refused in the results folder.
QString Fn_MessageLienRefuse(const QString &chemin);
