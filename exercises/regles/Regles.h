#pragma once
// What a kind's rules say about one exercise screen of a package, for the
// module and for the package tool alike: an error is what the module cannot
// run; a warning is what it runs, but probably not as the author meant.
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <functional>

struct EcranCommun;

struct Constat {
    enum Gravite { Erreur, Avertissement };
    Gravite gravite = Erreur;
    QString message;
};
bool Fn_ADesErreurs(const QList<Constat> &constats);

// The kind fields of a screen as the shell's reader hands them over
// (element name, text as written), in document order.
using ChampsEcran = QList<QPair<QString, QString>>;

// Findings on one exercise screen; every message starts with `ou`
// ("Ecran 3 : ").
class Constats
{
public:
    Constats(const QString &ou, QList<Constat> &liste) : m_ou(ou), m_liste(liste) {}
    void Erreur(const QString &message) { m_liste.append({Constat::Erreur, m_ou + message}); }
    void Avertit(const QString &message) { m_liste.append({Constat::Avertissement, m_ou + message}); }

private:
    QString m_ou;
    QList<Constat> &m_liste;
};

// Groups opened and closed by marks (highlighting, underlining). The kinds'
// grammar never refuses a text: a closing mark of any kind ends the group.
// Unclosed, stray and crossed marks are reported as warnings (the words are
// then cut otherwise than the author probably meant). Returns the number of
// well-formed groups per opening mark.
QMap<QChar, int> Fn_VerifieMarques(const QString &texte, const QMap<QChar, QChar> &paires, Constats &c);

// A kind's screen record filled by its own field reader (`LitChamp`), as the
// module fills it while the shell reads the screen.
template <class EcranGenre>
EcranGenre Fn_LitChamps(const ChampsEcran &champs)
{
    EcranGenre e;
    for (const auto &c : champs)
        e.LitChamp(c.first, c.second);
    return e;
}
