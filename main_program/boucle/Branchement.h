#pragma once
// Plugs the exercise loop into the main window: its place in the selected
// progression, "&Suite" and the free choice's "Suite".
class Pupitre;
class Boucle;

// The loop lives as long as the window.
Boucle &BrancheBoucle(Pupitre &fenetre);
