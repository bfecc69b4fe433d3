#pragma once
// Search for the files a deleted member leaves in the results folders.
#include <QString>
#include <QStringList>

// Depth first from `depart`: subfolders from the last to the first, then
// the folder's files matching `filtre` (wildcards, case ignored) whose full
// path holds "bilans" + separator + the first four characters of `filtre`.
QStringList Fn_ChercheDependants(const QString &depart, const QString &filtre);
