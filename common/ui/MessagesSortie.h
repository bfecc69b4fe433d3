#pragma once
// A program started without anyone to answer (tests, scripts) sets
// LX_MESSAGES_SUR_SORTIE: its message boxes then go to the error output and
// questions are answered "No". Every program with windows calls this at start-up.
void MessagesSurSortieSiDemande();
