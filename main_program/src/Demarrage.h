#pragma once
// Start-up steps of the main program that come before its window.
#include <QString>

class QLockFile;

// Takes the one-copy lock of this user; nullptr when another copy runs.
QLockFile *Fn_VerrouUnique();
inline constexpr const char *kMessageDeuxiemeCopie =
    "Une session du programme est déjà active sur ce poste.\r\n"
    "Si vous ne la voyez pas, appelez le Gestionnaire de tâches par CTRL-ALT-SUPPR et demandez à la terminer.";
// Folder tree at the first start, exchange folder, environment.
void PrepareEnvironnement();
