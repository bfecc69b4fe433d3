/*
 * Sends core messages to the receiver set by DefinitAfficheurAvis, or writes "title: text" to
 * stderr while no receiver is set.
 */
#include "common/core/Avis.h"

#include <QTextStream>

namespace
{
AfficheurAvis &afficheur()
{
    static AfficheurAvis a;
    return a;
}
}

void DefinitAfficheurAvis(AfficheurAvis a) { afficheur() = std::move(a); }

void Avis(IconeMessage icone, const QString &titre, const QString &texte)
{
    if (afficheur()) {
        afficheur()(icone, titre, texte);
        return;
    }
    QTextStream(stderr) << titre << ": " << texte << "\n";
}
