/*
 * Shared helpers for the loop's tests. Text files are written and read as CP1252 through the byte
 * helpers. Installation builds a throwaway tree and points the installation paths, HOME and
 * XDG_RUNTIME_DIR into it. MessagesVus records message texts for as long as it lives.
 * Installation::prepare must run before any test reads Chemins(), because the folders and the
 * four-class nomenclature exist only after it has run.
 */
#pragma once
// What the loop's tests share: a scratch installation with its folders, a
// nomenclature, rights, and byte-level file helpers.
#include "common/core/Cp1252.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/MessageBox.h"
#include "common/tests/support/OctetsTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// QVERIFY returns from this helper only, so a failed write is recorded but the calling test
// carries on.
inline void EcritTexte(const QString &chemin, const QString &texte)
{
    QVERIFY(EcritOctets(chemin, Cp1252::encode(texte)));
}
inline QString LitTexte(const QString &chemin) { return Cp1252::decode(LitOctets(chemin)); }

// A scratch installation: the current layout points into a temporary folder, HOME too.
struct Installation {
    QTemporaryDir racine;
    QString chemin(const QString &relatif) const { return racine.path() + QLatin1Char('/') + relatif; }
    void prepare()
    {
        QVERIFY(racine.isValid());
        QDir().mkpath(chemin(QStringLiteral("maison/run")));
        // The runtime folder is made owner-only (0700), the mode Qt expects of XDG_RUNTIME_DIR.
        QFile::setPermissions(chemin(QStringLiteral("maison/run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("HOME", chemin(QStringLiteral("maison")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", chemin(QStringLiteral("maison/run")).toLocal8Bit());
        // Starting from the current paths keeps every field not set below.
        CheminsInstallation chemins = Chemins();
        chemins.dossierModules = chemin(QStringLiteral("Programme/Modules/"));
        chemins.dossierBilans = chemin(QStringLiteral("Etab/Bilans/"));
        chemins.dossierExpWeb = chemin(QStringLiteral("Etab/ExpWeb/"));
        chemins.dossierLibelles = chemin(QStringLiteral("Libelles/"));
        chemins.dossierBoutons = chemin(QStringLiteral("Boutons/"));
        chemins.dossierSons = chemin(QStringLiteral("Sons/"));
        chemins.dossierDroits = chemin(QStringLiteral("Etab/Droits/"));
        chemins.dossierVolumes = chemin(QStringLiteral("Volumes/"));
        PoseChemins(chemins);
        QDir().mkpath(chemins.dossierModules);
        for (const QString &d :
             {chemins.dossierBilans, chemins.dossierExpWeb, chemins.dossierLibelles, chemins.dossierBoutons,
              chemins.dossierSons, chemins.dossierDroits, chemins.dossierVolumes})
            QDir().mkpath(d);
        EcritTexte(Chemins().dossierLibelles + QStringLiteral("Nomenclature_Niveaux.txt"),
                   QStringLiteral("04.00 4 ans\r\n06.00 6 ans\r\n08.00 8 ans\r\n10.00 10 ans\r\n"));
        // Every message is answered Ok at once, so no dialog ever waits on a user.
        DefinitRecepteurMessages(
            [](IconeMessage, const QString &, const QString &, auto) { return int(QMessageBox::Ok); });
    }
};

// Messages shown to the user while it lives (answered "Ok").
struct MessagesVus {
    QStringList textes;
    MessagesVus()
    {
        // The receiver captures this; the destructor replaces it, so the receiver never outlives
        // the object.
        DefinitRecepteurMessages([this](IconeMessage, const QString &, const QString &texte, auto) {
            textes << texte;
            return int(QMessageBox::Ok);
        });
    }
    ~MessagesVus()
    {
        // This puts back the always-Ok receiver, not whatever receiver was set before.
        DefinitRecepteurMessages(
            [](IconeMessage, const QString &, const QString &, auto) { return int(QMessageBox::Ok); });
    }
};
