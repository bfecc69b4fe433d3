/*
 * Converts between dates and serial day numbers counted from 30 December 1899, with the time of
 * day as the fraction of a day; every function measures from the same origin, so each conversion
 * undoes the other.
 */
#include "common/core/Dates.h"

#include "common/core/Nombres.h"

#include <cmath>

namespace
{
const QDate kOrigine(1899, 12, 30);
}

long long Fn_JourDeDate(const QDate &date) { return date.isValid() ? kOrigine.daysTo(date) : -1; }

QDate Fn_DateDeJour(long long jour) { return kOrigine.addDays(jour); }

long long Fn_JourSerie(const QDateTime &moment)
{
    const qint64 jours = kOrigine.daysTo(moment.date());
    // The fraction is the share of the day elapsed, so 6 in the evening on day 45000 gives
    // 45000.75, which rounds to 45001.
    return Fn_ArrondiBancaire(double(jours) + moment.time().msecsSinceStartOfDay() / 86400000.0);
}

QDateTime Fn_MomentDeJourSerie(double jour)
{
    // Floor rather than truncation keeps the fraction in [0, 1) for days before the origin: -0.25
    // becomes day -1 at 18:00.
    const double entier = std::floor(jour);
    const QDate d = Fn_DateDeJour(qint64(entier));
    const int ms = int(std::lround((jour - entier) * 86400000.0));
    return QDateTime(d, QTime(0, 0)).addMSecs(ms);
}
