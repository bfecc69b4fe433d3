#pragma once
// Pictures drawn at the size of the control that shows them.
#include <QPixmap>
#include <QSize>

class QWidget;

// A picture fitted into `taille` (pixels of the window, proportions kept) with
// as many screen pixels as `w`'s screen gives them (desktop scaling): sharp at
// any scale, never stretched from a small copy.
QPixmap Fn_ImageALaTaille(const QPixmap &image, const QSize &taille, const QWidget *w);
QPixmap Fn_ImageALaTaille(const QPixmap &image, const QSize &taille, qreal pixelsParPixel);
