#pragma once
// Builds small real exercise packages (ZIP) and handoff files for tests.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Writes a ZIP archive holding the given members (name, bytes).
bool EcritZip(const QString &chemin, const QList<QPair<QString, QByteArray>> &membres);

// An exercise document: the parameters' flags and the screens' inner XML.
QByteArray Fn_DocumentExercice(const QList<QByteArray> &ecrans, bool aleatoire = false, bool evaluation = false,
                               bool passer = false);
QByteArray Fn_MetaXml(const QString &titre);
// A GIF-free picture of the given size (PNG bytes).
QByteArray Fn_ImagePng(int w, int h);
// Handoff file for a package, where the main program writes it (the private
// temporary folder); returns its path.
QString EcritLancement(const QString &zip, int tbi = 0, int jingle = 0, const QString &nom = QString());
QString Fn_CheminLancementTest();
// The pupils' dialogs and the message boxes answered in-process: every script
// and message shown is kept; dialogs get the queued answers, then "gauche".
struct RepondeurTest {
    QStringList dialogues, reponses, messages;
    void Installe();
    void Vide();
};

// Prepares an isolated installation (modules folder, HOME) under the folder.
void PrepareEnvironnementTest(const QString &dossier);

class Fond;
// Start of an in-process module test: French dates, an isolated installation
// under the folder, the dialogs answered by `repondeur`.
void DebutEssaisModule(const QString &dossier, RepondeurTest &repondeur);
// After each run: the frame closed for good, the handoff file removed.
void FinEssaiModule(Fond *fond, const QString &lancement);
