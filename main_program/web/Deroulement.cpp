#include "Deroulement.h"

#include "GlobalLexorama.h"

void Deroulement::Ajoute(const QString &message)
{
    if (!m_texte.isEmpty())
        m_texte += RetourLigne;
    m_texte += message;
    signale();
}

void Deroulement::TermineLigne(const QString &fin)
{
    const qsizetype p = m_texte.lastIndexOf(QStringLiteral("..."));
    if (p >= 0)
        m_texte.truncate(p);
    m_texte += fin;
    signale();
}

void Deroulement::signale()
{
    if (change)
        change(m_texte);
}

QString Fn_NombreJournal(qint64 n) { return QLatin1Char(' ') + QString::number(n); }

qint64 Fn_Koctets(qint64 octets) { return 1 + octets / 1000; }
