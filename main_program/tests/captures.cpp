// Shows the main program's windows in given states on an installation, so
// that they can be looked at and photographed (not a test).
// Usage: pupitre_captures <modules folder> <state> [member name]
// States: accueil, membre, libre, fiche, winseek, apparence, modules, journal.
#include "main_program/src/Demarrage.h"
#include "common/ui/Ergonomie.h"
#include "main_program/src/GestionApparence.h"
#include "common/ui/GlobalLexorama.h"
#include "common/journal/Journal.h"
#include "common/ui/Plateforme.h"
#include "main_program/src/Pupitre.h"
#include "main_program/src/SaisieUtilisateur.h"
#include "main_program/src/SelectionModules.h"
#include "main_program/src/WinSeek.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    DemarreProgramme(app, QStringLiteral("Lx_Pupitre2"), true);
    // With fewer than two arguments (modules folder and state) the program stops with exit code 2,
    // after start-up but before any path is set.
    if (argc < 3) return 2;
    PoseChemins(Fn_CheminsModules(QString::fromLocal8Bit(argv[1])));
    const QString etat = QString::fromLocal8Bit(argv[2]);
    const QString nom = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    PrepareEnvironnement();
    AppliqueEchelleEcran(Pupitre::kLargeur, Pupitre::kHauteur);
    Pupitre w;
    w.move(20, 20);
    w.show();
    w.Demarre(false);
    // Sets the current row to the first entry whose text starts with the prefix; an empty prefix
    // matches the first entry, and no match leaves the list unchanged.
    auto choisit = [](QListWidget *l, const QString &debut) {
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text().startsWith(debut)) {
                l->setCurrentRow(i);
                return;
            }
    };
    // With a member name that member is selected and Connexion runs before any state is shown;
    // with no name the main window stays as Demarre left it.
    if (!nom.isEmpty()) {
        choisit(w.Liste_Membres, nom);
        w.Connexion();
    }
    if (etat == QLatin1String("libre")) {
        // Without a fourth argument the prefix is empty, so the first progression in the list is
        // chosen.
        choisit(w.Liste_Progressions, QString::fromLocal8Bit(argc > 4 ? argv[4] : ""));
        w.OuvreLibreChoix();
        // Row 4 is selected only when the list has at least five entries.
        if (w.Liste_Exercices->count() > 4) w.Liste_Exercices->setCurrentRow(4);
    }
    QDialog *d = nullptr;
    if (etat == QLatin1String("fiche")) {
        auto *fiche = new Saisie_Utilisateur(&w);
        // With no current member the form opens empty, as for a new member; otherwise the path is
        // the members' folder plus part of the current row's stored data.
        fiche->Ouvre(w.Liste_Membres->currentItem()
                         ? Chemins().dossierMembres +
                               w.Liste_Membres->currentItem()->data(Qt::UserRole).toString().mid(20)
                         : QString());
        d = fiche;
    } else if (etat == QLatin1String("winseek")) {
        // The parameter text uses the three keys WinSeek reads, separated by CRLF: the filter is
        // the fourth argument followed by *.*, and the start folder is the results folder.
        d = new WinSeek(QStringLiteral("[FILTRE]") + QString::fromLocal8Bit(argc > 4 ? argv[4] : "") +
                            QStringLiteral("*.*\r\n[DOSSIER_DEPART]") + Chemins().dossierBilans +
                            QStringLiteral("\r\n[NOM]") + nom,
                        &w);
    } else if (etat == QLatin1String("apparence")) {
        d = new GestionApparence(&w);
    } else if (etat == QLatin1String("modules")) {
        d = new SelectionModules(&w);
    } else if (etat == QLatin1String("journal")) {
        // the report of an exercise as the loop shows it
        const QString s = QString(QChar(0xAC));
        const QString parametres = QStringLiteral("[TITRE]Lexorama - Pupitre - Bilan\r\n[TEXTE_RTF]") +
                                   QStringLiteral("Exercice : Les accords du groupe nominal\\par ") + s +
                                   QStringLiteral("Durée : 03:12\\par ") + s +
                                   QStringLiteral("Réponses justes : 7 sur 10\\par ") + s +
                                   QStringLiteral("Score sur 10 : \\fs28\\b\\cf2 7,00\\fs18\\b0\\cf0 \\par ") + s +
                                   QStringLiteral("\r\n[ASPECT_FENETRE]0\r\n[PROFIL]ELV\r\n");
        d = new Journal(parametres, &w);
    }
    // Only the dialog for the chosen state is shown; the other states, and any unknown one, leave
    // just the main window.
    if (d) d->show();
    return app.exec();
}
