#pragma once
// The installation's settings that a pupil's own settings cannot change (the
// scrambler key, the generic teacher password) and the rights of the
// profiles, read with them. No widgets: the viewer's home and the results
// storage use them without a window.
#include <QString>

extern QString CleCryptage;       // scrambler key (installation setting, see Fn_ChargeReglages)
extern QString MotPasseGenerique; // generic teacher password (installation setting)

inline constexpr const char *kCleCryptageDefaut = "Tq#8m!Pv=Lb°Wn";
inline constexpr const char *kMotPasseGeneriqueDefaut = "MOULINAGE";
// Installation settings that a pupil's own settings cannot change: beside the
// main program, in the installation folder.
inline constexpr const char *kFichierReglages = "Lexorama_Reglages.ini";

// Reads the installation settings (key and generic password) into the globals.
void Fn_ChargeReglages();
// Whether the profile (ELV, ENS, ...) holds the right, as the establishment's
// rights file says.
bool Fn_Droit(const QString &profil, const QString &droit);
