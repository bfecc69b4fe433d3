/*
 * Builds the order of screens as a string of two-digit numbers, consumes it from the front, and
 * fits a picture into a frame. Fn_OrdreEcrans shuffles with Fn_Melange in two-character tokens;
 * Fn_PrendEcran takes the numbers off one at a time.
 */
#include "exercise_shell/core/Sequence.h"
#include "exercise_shell/core/Exos.h"

QString Fn_OrdreEcrans(int nb, bool aleatoire, bool premierFixe)
{
    QString ordre;
    for (int i = 1; i <= nb; ++i)
        ordre += QString::number(i).rightJustified(2, QLatin1Char('0'));
    if (!aleatoire || nb < 2) return ordre;
    // nb = 3 gives "010203"; with premierFixe only "0203" is shuffled.
    if (premierFixe) return ordre.left(2) + Fn_Melange(ordre.mid(2), 2);
    return Fn_Melange(ordre, 2);
}

int Fn_PrendEcran(QString &ordre)
{
    if (ordre.size() < 2) return 0;
    // "0302" returns 3 and leaves "02".
    const int n = ordre.left(2).toInt();
    ordre.remove(0, 2);
    return n;
}

QRect Fn_AjusteImage(const QRect &cadre, const QSize &image)
{
    if (image.width() <= 0 || image.height() <= 0 || cadre.height() <= 0) return cadre;
    const double rapport = double(image.width()) / double(image.height());
    const double rapportCadre = double(cadre.width()) / double(cadre.height());
    // Frame 400×300, picture 800×400: ratio 2 exceeds 1.33, so height 200, moved down by 50.
    if (rapport > rapportCadre) {
        const int h = int(cadre.width() / rapport);
        return QRect(cadre.left(), cadre.top() + (cadre.height() - h) / 2, cadre.width(), h);
    }
    const int w = int(cadre.height() * rapport);
    return QRect(cadre.left() + (cadre.width() - w) / 2, cadre.top(), w, cadre.height());
}
