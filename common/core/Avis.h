#pragma once
// Messages of the core helpers (script texts, folders). Programs with windows
// show them in the suite's message box; without a receiver they go to stderr.
#include <QString>
#include <functional>

enum class IconeMessage { Information, Attention, Erreur, Question };

using AfficheurAvis = std::function<void(IconeMessage icone, const QString &titre, const QString &texte)>;
void DefinitAfficheurAvis(AfficheurAvis afficheur);

void Avis(IconeMessage icone, const QString &titre, const QString &texte);
