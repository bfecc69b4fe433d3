/*
 * Gives a word's judged state its colour, its line and its spoken description, toggles a pupil's
 * mark, and judges words during one check. VerificationSouligne holds the comment source and
 * whether the check is final. Each Juge call updates one MotSouligne, bumps the caller's counters,
 * collects error and forgotten words and appends a comment line. Listes and Commentaire then hand
 * these back.
 */
#include "exercises/souligne/Souligne.h"
#include <QRegularExpression>

QColor Fn_CouleurEtat(EtatMot etat)
{
    switch (etat) {
    case EtatMot::Juste:
        return QColor(0, 128, 0);
    case EtatMot::Acceptable:
    case EtatMot::Reponse:
        return QColor(128, 0, 128);
    case EtatMot::Faux:
        return QColor(255, 0, 0);
    case EtatMot::Ouvert:
        break;
    }
    return QColor(0, 0, 0);
}

Trait Fn_Trait(const MotSouligne &mot, bool barrer)
{
    if (!mot.marque) return Trait::Aucun;
    // permute flips the line of a wrong mark. On an underlining screen a wrong word is struck
    // through, and on a crossing-out screen it is underlined.
    return barrer != mot.permute ? Trait::Barre : Trait::Souligne;
}

QString Fn_DescriptionMot(const MotSouligne &mot, bool barrer)
{
    QString trait;
    if (Fn_Trait(mot, barrer) == Trait::Souligne)
        trait = QStringLiteral("souligné");
    else if (Fn_Trait(mot, barrer) == Trait::Barre)
        trait = QStringLiteral("barré");
    QString etat;
    switch (mot.etat) {
    case EtatMot::Juste:
        etat = QStringLiteral("juste");
        break;
    case EtatMot::Acceptable:
        etat = QStringLiteral("acceptable");
        break;
    case EtatMot::Faux:
        etat = QStringLiteral("faux");
        break;
    case EtatMot::Reponse:
        etat = mot.marque ? QStringLiteral("réponse") : QString();
        break;
    case EtatMot::Ouvert:
        break;
    }
    // Filtering on "." drops empty parts. An open unmarked word gives "", and a marked open word
    // gives only its line, with no stray comma.
    return QStringList{trait, etat}.filter(QRegularExpression(QStringLiteral("."))).join(QStringLiteral(", "));
}

bool Fn_MarqueMot(MotSouligne &mot)
{
    // A judged word is locked, so the click keeps its current mark.
    if (mot.etat != EtatMot::Ouvert) return mot.marque;
    mot.marque = !mot.marque;
    return mot.marque;
}

VerificationSouligne::VerificationSouligne(const QString &commentaires, bool final)
    : m_commentaires(commentaires), m_final(final)
{
}

void VerificationSouligne::Commente(const MotSouligne &mot, QChar ouvre, QChar ferme, const QString &genre)
{
    m_commentaire += Fn_LigneCommentaire(m_commentaires, ouvre + mot.texte + ferme, ouvre, ferme, genre);
}

Jingle VerificationSouligne::Juge(MotSouligne &mot, int &nbJustesEcran, int &nbFauxEcran)
{
    // Words judged by an earlier check are skipped, so a later check never counts them twice.
    if (mot.etat != EtatMot::Ouvert) return Jingle::Aucun;
    if (!mot.marque) {
        // Only the final check reveals a word left unmarked, and only one to find.
        if (!m_final || mot.etiquette != u"S") return Jingle::Aucun;
        // A forgotten item becomes marked and red but does not add to nbFauxEcran. It goes to the
        // forgotten list instead.
        mot.marque = true;
        mot.etat = EtatMot::Faux;
        m_oublis << mot.texte;
        Commente(mot, u'{', u'}', QStringLiteral("FAUX - "));
        return Jingle::Echec;
    }
    if (mot.etiquette == u"S") {
        mot.etat = EtatMot::Juste;
        ++nbJustesEcran;
        Commente(mot, u'<', u'>', QStringLiteral("JUSTE - "));
        return Jingle::Reussi;
    }
    if (mot.etiquette == u"P") {
        mot.etat = EtatMot::Acceptable;
        Commente(mot, u'[', u']', QStringLiteral("ACCEPTABLE - "));
        return Jingle::Possible;
    }
    // Any other tag, normally "N", is a wrong mark. It is counted, listed as an error and drawn
    // with the other line.
    mot.etat = EtatMot::Faux;
    mot.permute = true;
    ++nbFauxEcran;
    m_erreurs << mot.texte;
    Commente(mot, u'{', u'}', QStringLiteral("FAUX - "));
    return Jingle::Echec;
}

QList<ListeRapport> VerificationSouligne::Listes() const
{
    QList<ListeRapport> listes{ListeRapport::Erreurs(m_erreurs)};
    // The forgotten list is reported only by a final check, since only a final check reveals
    // unmarked items.
    if (m_final) listes << ListeRapport::Oublis(m_oublis);
    return listes;
}
