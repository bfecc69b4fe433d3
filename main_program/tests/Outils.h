#pragma once
// What the main program's tests share: a scratch installation, the
// messages caught on their way to the screen, and answers to modal windows.
#include "main_program/src/Demarrage.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/MessageBox.h"
#include "main_program/src/Membre.h"
#include "common/tests/support/OctetsTest.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

struct MessageRecu {
    IconeMessage icone;
    QString titre, texte;
};

// Messages shown by the program; the next answer is `reponse`.
inline QList<MessageRecu> &Messages()
{
    static QList<MessageRecu> m;
    return m;
}
inline int &ReponseMessage()
{
    static int r = QMessageBox::Yes;
    return r;
}
inline void CaptureMessages()
{
    DefinitRecepteurMessages([](IconeMessage i, const QString &titre, const QString &texte, auto) {
        Messages().append({i, titre, texte});
        return ReponseMessage();
    });
}

// A fresh installation X/Lexorama/Programme/Modules/ with HOME beside it,
// prepared as the program does at its first start.
struct Installation {
    QTemporaryDir racine;
    QString chemin(const QString &relatif) const { return racine.path() + QLatin1Char('/') + relatif; }
    QString modules() const { return chemin(QStringLiteral("X/Lexorama/Programme/Modules/")); }
    void prepare()
    {
        QDir().mkpath(modules());
        QDir().mkpath(chemin(QStringLiteral("maison/run")));
        QFile::setPermissions(chemin(QStringLiteral("maison/run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("HOME", chemin(QStringLiteral("maison")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", chemin(QStringLiteral("maison/.config")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", chemin(QStringLiteral("maison/run")).toLocal8Bit());
        PoseChemins(Fn_CheminsModules(modules()));
        PrepareEnvironnement();
    }
};

// Calls `action` on the next modal window that opens (within 5 s).
inline void QuandModale(std::function<void(QWidget *)> action)
{
    auto *minuteur = new QTimer;
    auto debut = std::make_shared<QElapsedTimer>();
    debut->start();
    minuteur->setInterval(20);
    QObject::connect(minuteur, &QTimer::timeout, [minuteur, action, debut] {
        QWidget *m = QApplication::activeModalWidget();
        if (m && m->isVisible()) {
            minuteur->stop();
            minuteur->deleteLater();
            action(m);
        } else if (debut->elapsed() > 5000) {
            minuteur->stop();
            minuteur->deleteLater();
        }
    });
    minuteur->start();
}

// A member's record written in the members' folder; its file name.
inline QString creeMembre(const QString &nom, const QString &prenom, const QString &id, int profil,
                          const QString &motPasse = QString(), const QString &naissance = QStringLiteral("2016-04-05"))
{
    FicheMembre f;
    f.champs[ChampNom] = nom;
    f.champs[ChampPrenom] = prenom;
    f.champs[ChampIdentifiant] = id;
    f.champs[ChampMotPasse] = motPasse;
    f.champs[ChampLoggin] = (prenom.left(1) + nom).toLower();
    f.profil = profil;
    f.comptabilise = profil == 1;
    f.annee = naissance.left(4), f.mois = naissance.mid(5, 2), f.jour = naissance.right(2);
    const QString fichier = Fn_NomFichierMembre(nom, prenom, id);
    Enregistrer(Chemins().dossierMembres + fichier, f);
    return fichier;
}

// Selects the first entry of a list that starts with `debut`.
inline bool choisit(QListWidget *liste, const QString &debut)
{
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->text().startsWith(debut)) {
            liste->setCurrentRow(i);
            liste->item(i)->setSelected(true);
            return true;
        }
    return false;
}
