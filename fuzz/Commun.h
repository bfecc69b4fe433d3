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
// The private scratch folder of the run (ends with '/'). Before the first input
// (LLVMFuzzerInitialize, defined once for every target), an installation laid
// out as a real one (modules, volumes, establishment folders, home) is made in
// it and the suite's folder globals point there.
QString DossierFuzz();
// Writes bytes to a file (folders made as needed); returns its path.
QString EcritFichier(const QString &chemin, const QByteArray &octets);
// Stops the run loudly: a property of the readers does not hold.
[[noreturn]] void Echec(const char *quoi, const QString &detail = QString());
