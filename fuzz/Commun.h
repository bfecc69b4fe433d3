#pragma once
// What every fuzz target of the suite shares: a private scratch installation
// and the input cut into the files a reader expects.
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

// The input as bytes (no copy).
QByteArray Fn_Entree(const uint8_t *data, size_t taille);
// The input cut at each line "==" into at most `n` parts (missing ones empty).
QList<QByteArray> Fn_Parties(const QByteArray &entree, int n);
// Prepares once, in a private temporary folder, an installation laid out as a
// real one (modules, volumes, establishment folders, home) and sets the
// suite's folder globals to it. Returns the scratch folder (ends with '/').
QString PrepareInstallation(int *argc, char ***argv);
// Writes bytes to a file (folders made as needed); returns its path.
QString EcritFichier(const QString &chemin, const QByteArray &octets);
// Stops the run loudly: a property of the readers does not hold.
[[noreturn]] void Echec(const char *quoi, const QString &detail = QString());
