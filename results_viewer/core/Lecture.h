#pragma once
// How the viewer reads the stored results: files of one record per line
// (keys and values with "¬" between them), read as bytes, a line at a time,
// without keeping the file in memory. Values are looked up as script texts
// are: the first place where the key's text stands, up to the next "¬".
#include "common/core/Dates.h"
#include "common/core/FichiersResultats.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <functional>

// The in-line break mark that stands for CR LF in a stored line.
inline constexpr char16_t kMarqueSaut = 0xAC;
inline const QString kSuffixeJournalRtf = kSuffixeJournal + QStringLiteral(".rtf");

// Longest line kept whole; a longer one is cut there (a result line is a few
// hundred bytes, a statistics line a few thousand).
inline constexpr qsizetype kLigneMax = 1 << 20;

// Calls `ligne` for every non-empty line of the file (CR LF, CR or LF end a
// line), in order, until it returns false. False when the file cannot be
// read (absent, a link, not a regular file).
bool Fn_ParcourtLignes(const QString &chemin, const std::function<bool(QByteArrayView)> &ligne);

// Raw value of a key in a stored line (Windows-1252 bytes), blanks around removed.
QByteArrayView Fn_ValeurBrute(QByteArrayView ligne, QByteArrayView cle);
// The same value as text.
QString Fn_Valeur(QByteArrayView ligne, const QString &cle);

// A stored line kept as text, values read as Fn_LitValeur reads them.
class Enregistrement
{
public:
    Enregistrement() = default;
    explicit Enregistrement(QByteArrayView ligne) : m_ligne(ligne.toByteArray()) {}
    explicit Enregistrement(const QByteArray &ligne) : m_ligne(ligne) {}
    // A line given as text (as Brut() gives it).
    static Enregistrement DeTexte(const QString &brut);
    QString Valeur(const QString &cle) const { return Fn_Valeur(m_ligne, cle); }
    bool Vide() const { return m_ligne.isEmpty(); }
    // The line as stored, "¬" included.
    QString Brut() const;
    const QByteArray &Octets() const { return m_ligne; }

private:
    QByteArray m_ligne;
};

// Day number (days since 30 December 1899) of a "yyyy-mm-dd" date: year in
// characters 1 to 4, month in 6 and 7, day in the last two. -1 when the text
// is no existing date.
long long Fn_JourDeDate(const QString &date);
// "05 mars 2024", "05/03/2024": French whatever the system.
QString Fn_DateEnLettres(long long jour);
QString Fn_DateChiffres(long long jour);

// A number of a stored value: optional blanks, digits, a point or a comma and
// decimals. False for anything else (an empty value included).
bool Fn_NombreStocke(QByteArrayView texte, double &valeur);

// Numbers shown by the viewer, in the formats of its windows: at least
// `entiers` digits before the decimal sign (0 for none below 1), always
// `decimales` after it, the locale's decimal sign. Halves go away from zero,
// on the number as written (8.125 and a single-precision 7.125 give 8.13 and
// 7.13): see roundings in the viewer's notes.
QString Fn_Format(double valeur, int entiers, int decimales, QChar decimal);
QString Fn_FormatSimple(float valeur, int entiers, int decimales, QChar decimal);
QChar Fn_SigneDecimal();
