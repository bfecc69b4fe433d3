#pragma once
// The establishment's lock as a window takes it (see VerrouEtablissement.h).
#include <QString>
#include <functional>
#include <memory>

class QLockFile;

// The establishment's lock, in the current layout's results folder: the busy
// pointer while it waits, the windows kept painted, and a message naming a
// link found in its place.
std::unique_ptr<QLockFile> Fn_VerrouEtablissement(const std::function<void(bool)> &attente = {});
