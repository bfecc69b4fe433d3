#pragma once
// Highlighting rules without any window: the colours' marks, the cutting of
// the text, the items, the screen's own fields and what a screen must hold.
#include "exercise_shell/core/Mots.h"
#include "exercises/regles/Regles.h"
#include <QString>
#include <array>

enum CouleurSurligne { Jaune = 0, Rouge = 1, Bleu = 2, Vert = 3 };

struct MarqueCouleur {
    QChar ouvre, ferme;
    QString lettre;    // tag of a word
    const char *nom;   // in messages
    const char *champ; // the screen field naming its category
};
const std::array<MarqueCouleur, 4> &Fn_MarquesCouleurs();
// Colour of a tag ("j", "r", "b", "v"), -1 for an ordinary word.
int Fn_CouleurEtiquette(const QString &etiquette);

inline const QString kHorsSelection = QStringLiteral("Hors sélection");

QList<MotTexte> Fn_DecoupeSurligne(const QString &texte);
// Items of a screen: marked words, green ones left out when they are traps.
int Fn_NbItems(const QList<MotTexte> &mots, bool vertHorsSelection);

// The kind's fields of a screen, as the module reads them.
struct EcranSurligne {
    QString TexteExercice, TexteCommentaires; // CR LF texts
    std::array<QString, 4> Noms;              // category of each colour, "" when unused
    // One field of the screen document; false when it is not one of the kind's.
    bool LitChamp(const QString &nom, const QString &valeur);
};
void Fn_VerifieEcranSurligne(const EcranSurligne &e, Constats &c);
