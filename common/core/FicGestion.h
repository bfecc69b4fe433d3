#pragma once
// File, path and process helpers. Paths accept both '\' and '/' as separators;
// folder paths end with the separator.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QFile>

class QWidget;

// Folders
QString Fn_DossierParent(const QString &chemin);
bool Fn_EstDossier(const QString &chemin);
bool CreeArborescence(const QString &chemin);                      // false after reporting a failure
QString Fn_DossierTemporaire();                                    // private per-user folder (0700), or ""
QString Fn_DossierSpecial(int numero, QWidget *fenetre = nullptr); // 5: documents
// Files
bool Fn_FichierExiste(const QString &chemin);
QString Fn_NomSansExtension(const QString &chemin);
QString Fn_NomFichier(const QString &chemin);
// Shell (with windows only: defined in Documents.cpp)
void OuvreDocument(const QString &chemin);
void OuvreAdresseWeb(const QString &adresse, const QString &document);
QUrl Fn_UrlDocument(const QString &chemin); // what OuvreDocument opens (anchor kept)
// Names
QString Fn_NomToNomficUnix(const QString &texte);
// Processes: runs the program with its arguments (no shell) and waits for its
// end while the interface keeps handling events. Returns the exit code, or -1
// when the program could not be started or crashed.
int LanceEtAttend(const QString &programme, const QStringList &arguments = {});

// Platform helpers
QChar Fn_Separateur();                         // the native separator
QString Fn_CheminNatif(const QString &chemin); // '\' and '/' become the native separator
// The path of `relatif` (named by data) inside `dossier`; "" when it would lead
// elsewhere (a parent step "..").
QString Fn_CheminDans(const QString &dossier, const QString &relatif);
// A file or folder named by data: the exact path when it exists, else the same
// path found ignoring case one level at a time, else the path unchanged.
QString Fn_CheminReel(const QString &chemin);
// Atomic write of raw bytes (temporary file then rename). False on failure,
// and when a link or anything but a regular file stands at the path: it is
// never followed nor replaced.
bool Fn_EcritFichierAtomique(const QString &chemin, const QByteArray &octets);
// For the fuzz targets only, which write thousands of files a second into a
// scratch folder: from then on the atomic writes skip fsync. The programs
// never call it.
void Fn_EcrituresSansSynchronisation();
// Files shared by several accounts (results, journals, statistics, the lock):
// true when nothing stands at the path or a regular file does; false for a
// link (even to a regular file), a folder or a device.
bool Fn_FichierOrdinaireOuAbsent(const QString &chemin);
// Opens the file named by f without following a link, and only when it is a
// regular file. ReadOnly reads; WriteOnly | Append appends, creating it.
bool Fn_OuvreSansLien(QFile &f, QIODevice::OpenMode mode);
