// Opening documents and web addresses with the user's usual programs.
#include "common/core/FicGestion.h"

#include <QDesktopServices>

void OuvreDocument(const QString &chemin)
{
    // The user's usual program opens it; no answer is awaited.
    QDesktopServices::openUrl(Fn_UrlDocument(chemin));
}

void OuvreAdresseWeb(const QString &adresse, const QString &)
{
    const QUrl url = QUrl::fromUserInput(adresse);
    if (url.isValid()) QDesktopServices::openUrl(url);
}
