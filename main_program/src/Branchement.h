#pragma once
// Plugs the exercise loop into the main window: its place in the selected
// progression, "&Suite" and the free choice's "Suite".
class Pupitre;
class Boucle;

// The loop lives as long as the window.
Boucle &BrancheBoucle(Pupitre &fenetre);

// Shown in the main window while the storing waits for another workstation.
inline constexpr const char *kMessageAttenteVerrou =
    "Enregistrement du résultat : un autre poste utilise les fichiers de l'établissement.\n"
    "Patientez, cela peut prendre une demi-minute...";
