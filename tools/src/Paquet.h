#pragma once
// Exercise packages for authors: reading a package (a folder or a ZIP file),
// checking it the way the exercise modules will read it, and building the ZIP.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "exercises/regles/Regles.h" // findings

// What a check needs of a package: the member names (relative, "/"-separated)
// and the bytes of the two documents when present.
struct ContenuPaquet {
    QStringList membres;
    QMap<QString, QByteArray> documents; // "Lx_Exercice.xml", "Meta.xml"
    QList<Constat> constats;             // problems met while reading
    bool refuse = false;                 // refused as a whole: nothing else to check
};

// The kinds, by the name the progressions give them (the table of kinds).
const QStringList &Fn_GenresConnus();

// Reads a folder: every regular file below it. Links, names that would leave
// the package and files that are not regular (pipes, devices) are errors.
ContenuPaquet Fn_LitDossierPaquet(const QString &dossier);
// Reads a ZIP package the way the modules do: unpacked by their reader into a
// temporary folder, within the same limits. What they refuse is an error.
ContenuPaquet Fn_LitZipPaquet(const QString &chemin);

// Guesses the kind from the screen fields; empty when it cannot tell.
QString Fn_DevineGenre(const QByteArray &exerciceXml);

// Checks the documents and the files they name. genre may be empty (guessed).
QList<Constat> Fn_VerifiePaquet(const ContenuPaquet &contenu, QString genre = {});

// Writes the ZIP of a folder (written beside the target, then renamed over it).
// Returns an empty text on success, else the French reason.
QString Fn_EcritZipPaquet(const QString &dossier, const QStringList &membres, const QString &cible);
