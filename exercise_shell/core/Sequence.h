#pragma once
// Screen order and picture fitting: the rules of the screen stepping that
// need no window.
#include <QRect>
#include <QSize>
#include <QString>

// The screens 1..nb on two digits; shuffled when `aleatoire`, screen 01 kept
// first when `premierFixe`.
QString Fn_OrdreEcrans(int nb, bool aleatoire, bool premierFixe);
// Takes the next screen number from the order (0 when it is empty).
int Fn_PrendEcran(QString &ordre);
// True when the order holds no further screen (the one taken was the last).
inline bool Fn_DernierEcran(const QString &ordre) { return ordre.size() < 2; }

// Box of a picture of natural size `image` fitted into `cadre` (same units
// as the frame), keeping its proportions and centred on the free axis.
QRect Fn_AjusteImage(const QRect &cadre, const QSize &image);
// A picture may be enlarged when its width reaches seuil.width() or its
// height reaches seuil.height() (in pixels).
inline bool Fn_Agrandissable(const QSize &image, const QSize &seuil)
{
    return image.width() >= seuil.width() || image.height() >= seuil.height();
}
