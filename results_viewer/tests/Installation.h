/*
 * Gives the viewer's tests a throwaway installation. prepare points HOME and the XDG folders into
 * a temporary folder, sets the module paths, creates the folders the viewer reads and copies in
 * the age classes and the rights model from the test data. The free functions build result and
 * statistics lines in the key, value and marker layout and write them as CP1252 with CR LF
 * endings. prepare must run before Droits or Membre, because both write into folders that
 * Chemins() only gives once prepare has set the paths. The temporary folder is removed with the
 * Installation object.
 */
#pragma once
// What the viewer's tests share: a scratch installation laid out as the
// programs lay it out, members, results lines as the main program stores
// them, statistics, and byte-level file helpers.
#include "common/core/FichiersResultats.h"
#include "results_viewer/core/Lecture.h"
#include "common/core/Cp1252.h"
#include "common/core/Crypte.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/MessageBox.h"
#include "common/tests/support/OctetsTest.h"
#include "common/core/Script.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// On failure, QVERIFY records the failure and returns from this helper only; the test that called
// it carries on.
inline void EcritTexte(const QString &chemin, const QString &texte)
{
    QVERIFY(EcritOctets(chemin, Cp1252::encode(texte)));
}

// A result line: the keys as the main program stores them, each value
// followed by "¬"; `cles` replace or add values of a default pupil's result.
inline QString LigneResultat(const QList<QPair<QString, QString>> &cles)
{
    // The defaults of a pupil's result, in the order the line is written. The keys given in cles
    // either replace a default in place or are added after the defaults.
    QList<QPair<QString, QString>> r = {{kCleElvIdentifiant, QStringLiteral("AAAA-0000-0000-0001")},
                                        {kCleElvNom, QStringLiteral("DUPONT")},
                                        {kCleElvPrenom, QStringLiteral("Jean")},
                                        {kCleElvProfil, QStringLiteral("1")},
                                        {kCleElvAge, QStringLiteral("09.50")},
                                        {kCleElvSexe, QStringLiteral("1")},
                                        {kCleLivre, QStringLiteral("Français")},
                                        {kCleTome, QStringLiteral("Cycle 3")},
                                        {kCleChapitre, QStringLiteral("Grammaire")},
                                        {kCleSection, QStringLiteral("Accords")},
                                        {kCleNature, QStringLiteral("QCM")},
                                        {kCleTitreExe, QStringLiteral("Les accords")},
                                        {kCleNiveauClasse, QStringLiteral("09.00 CM1 (9 ans)")},
                                        {kCleTitre, QStringLiteral("Les accords")},
                                        {kCleIdentifiant, QStringLiteral("LX-GRA-001")},
                                        {kCleVersion, QStringLiteral("100")},
                                        {kCleEtat, QStringLiteral("Validé")},
                                        {kCleDateRealisation, QStringLiteral("2024-03-05")},
                                        {kCleFlagEvaluation, QStringLiteral("-1")},
                                        {kCleNiveauBilan, QString()},
                                        {kCleNbPages, QStringLiteral("3")},
                                        {kCleNbItems, QStringLiteral("12")},
                                        {kCleNbJustes, QStringLiteral("10")},
                                        {kCleNbAides, QStringLiteral("0")},
                                        {kCleNbFaux, QStringLiteral("2")},
                                        {kCleTemps, QStringLiteral("03:20")},
                                        {kCleOrdTentative, QStringLiteral("1")},
                                        {kCleScore, QStringLiteral("83")}};
    // Every default with the same key takes the new value, and a key with no default is appended.
    // Example: {kCleScore, "55"} changes the last value and the line keeps its 28 keys.
    for (const auto &[cle, valeur] : cles) {
        bool remplace = false;
        for (auto &p : r)
            if (p.first == cle) {
                p.second = valeur;
                remplace = true;
            }
        if (!remplace) r.append({cle, valeur});
    }
    QString l;
    for (const auto &[cle, valeur] : r)
        l += cle + valeur + QChar(kMarqueSaut);
    return l;
}

// A statistics line: identifier, version, then [T<class>] and [N<class>] pairs.
inline QString LigneStat(const QString &id, const QString &version, const QList<std::tuple<QString, int, int>> &classes)
{
    // Example: ("09.50", 700, 10) adds the total key of class 09.50 with 700 and its count key
    // with 10, each followed by the marker.
    QString l = kCleIdentifiant + id + QChar(kMarqueSaut) + kCleVersion + version + QChar(kMarqueSaut);
    for (const auto &[c, t, n] : classes)
        l += Fn_CleTotalStat(c) + QString::number(t) + QChar(kMarqueSaut) + Fn_CleNombreStat(c) + QString::number(n) +
             QChar(kMarqueSaut);
    return l;
}

inline void EcritLignes(const QString &chemin, const QStringList &lignes)
{
    // Lines are joined by CR LF with one more after the last, so every line ends with CR LF. An
    // empty list writes a lone CR LF.
    EcritTexte(chemin, lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// X/Lexorama/Programme/Modules/ with HOME beside it; the folders the viewer
// reads, the default rights and age classes.
struct Installation {
    QTemporaryDir racine;
    // Paths inside the temporary folder, with no check that they exist.
    QString chemin(const QString &relatif) const { return racine.path() + QLatin1Char('/') + relatif; }
    void prepare()
    {
        QVERIFY(racine.isValid());
        // The runtime folder gets owner-only rights, as Qt expects of XDG_RUNTIME_DIR.
        QDir().mkpath(chemin(QStringLiteral("maison/run")));
        QFile::setPermissions(chemin(QStringLiteral("maison/run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // HOME and the XDG folders are set inside the temporary folder before the paths and the
        // environment are set up below, so those steps see them.
        qputenv("HOME", chemin(QStringLiteral("maison")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", chemin(QStringLiteral("maison/.config")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", chemin(QStringLiteral("maison/run")).toLocal8Bit());
        // The module paths come from the Modules folder of the scratch installation, and every
        // Chemins() folder used below follows from this call.
        PoseChemins(Fn_CheminsModules(chemin(QStringLiteral("X/Lexorama/Programme/Modules/"))));
        QDir().mkpath(Chemins().dossierModules);
        InitialiseEnvironnement();
        // The folders the viewer reads are created empty; each test fills the ones it needs.
        for (const QString &d :
             {Chemins().dossierBilans, Chemins().dossierDroits, Chemins().dossierMembres, Chemins().dossierLibelles,
              Chemins().dossierStatNat, Chemins().dossierBoutons, Chemins().dossierAides})
            QDir().mkpath(d);
        // LX_DONNEES names the test data folder. The nomenclature of age classes is copied from
        // it, and the rights model is installed through Droits.
        const QString donnees = QStringLiteral(LX_DONNEES);
        QFile::copy(donnees + QStringLiteral("/Libelles/Nomenclature_Niveaux.txt"),
                    Chemins().dossierLibelles + kFichierNomenclature);
        Droits(Cp1252::decode(LitOctets(donnees + QStringLiteral("/Libelles/FichierDroits.mod"))));
    }
    void Droits(const QString &texte) const
    {
        // The rights text is stored encrypted with Fn_Crypte and CleCryptage as FichierDroits.txt;
        // a failed save fails the test.
        QVERIFY(
            SauveScript(Chemins().dossierDroits + QStringLiteral("FichierDroits.txt"), Fn_Crypte(texte, CleCryptage)));
    }
    // A member file as the main program writes it; its file name.
    QString Membre(const QString &nom, const QString &prenom, const QString &id, int profil,
                   const QString &naissance = QStringLiteral("2014-09-01"), const QString &fichier = QString()) const
    {
        // Without a file name, the name is built as Lx_DUPONT_Jean_AAAA-0000-0000-0001.xml for
        // that member.
        const QString f = fichier.isEmpty() ? QStringLiteral("Lx_%1_%2_%3.xml").arg(nom, prenom, id) : fichier;
        // The file is declared ISO-8859-1 and written with toLatin1, so its bytes match the
        // declaration. The sex code is always 1.
        const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
                                           "<membre>\r\n  <nomFamille>%1</nomFamille>\r\n  <prenom>%2</prenom>\r\n"
                                           "  <identifiant>%3</identifiant>\r\n  <codeSexe>1</codeSexe>\r\n"
                                           "  <codeProfil>%4</codeProfil>\r\n  <dateNaissance>%5</dateNaissance>\r\n"
                                           "</membre>\r\n")
                                .arg(nom, prenom, id, QString::number(profil), naissance);
        // QVERIFY returns from the function it sits in, which a function returning QString cannot
        // do, hence the lambda. On failure the name is still returned.
        [&] { QVERIFY(EcritOctets(Chemins().dossierMembres + f, xml.toLatin1())); }();
        return f;
    }
};
