#pragma once
// Serial day numbers, as the stored files write dates: days since 30 December
// 1899, the time of day as the fraction. Counted on the calendar, so the time
// zone's history plays no part.
#include <QDate>
#include <QDateTime>

// The day number of a date; -1 for an invalid date.
long long Fn_JourDeDate(const QDate &date);
// The date of a day number.
QDate Fn_DateDeJour(long long jour);
// A moment's day number rounded to a whole day, halves to even.
long long Fn_JourSerie(const QDateTime &moment);
// The local moment of a serial date with its fraction.
QDateTime Fn_MomentDeJourSerie(double jour);
