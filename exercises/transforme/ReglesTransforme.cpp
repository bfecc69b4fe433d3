/*
 * Reads a transformation screen's fields and turns answer texts into sentences that can be
 * compared. LitChamp fills EcranTransforme from name and value pairs: texts get CR LF line ends,
 * and comments get ¬ in place of line breaks. Tolerances hands the screen's four flags to
 * Fn_NettoiePhrase. Every typed sentence and every answer alternative goes through that function,
 * so both sides are folded alike before an exact string comparison. ChaineVersListe splits an
 * answer field at "|" and normalises each part, and Fn_VerifieEcranTransforme reports doubtful
 * screens as warnings through Constats.
 */
#include "exercises/transforme/ReglesTransforme.h"
#include "exercise_shell/core/Exos.h"
#include "common/core/Nombres.h"
#include "exercise_shell/core/Paquet.h"
#include "exercise_shell/core/Typographie.h"

namespace
{
// A comment's line breaks are the message dialog's "¬".
QString commentaire(const QString &valeur)
{
    QString t = valeur;
    // Carriage returns go before line feeds are replaced, so a CR LF pair gives one ¬, not two.
    t.remove(QLatin1Char('\r'));
    t.replace(QLatin1Char('\n'), QChar(0xAC));
    return t;
}
}

bool EcranTransforme::LitChamp(const QString &nom, const QString &valeur)
{
    // An unknown name leaves every field as it was and returns false; a recognised name overwrites
    // its field, even with an empty value, and returns true.
    if (nom == u"Texte.ExerciceDepart")
        TexteDepart = Fn_TexteCRLF(valeur);
    else if (nom == u"Texte.ExerciceExact")
        TexteExact = Fn_TexteCRLF(valeur);
    else if (nom == u"Texte.ExercicePossible")
        TextePossible = Fn_TexteCRLF(valeur);
    else if (nom == u"Texte.CommentaireExact")
        CommentaireExact = commentaire(valeur);
    else if (nom == u"Texte.CommentairePossible")
        CommentairePossible = commentaire(valeur);
    else if (nom == u"Data.NbPoints")
        NbPoints = Fn_Entier(valeur);
    else if (nom == u"Flag.TolerancePonctuation")
        TolerancePonctuation = Fn_Flag(valeur);
    else if (nom == u"Flag.ToleranceSautsLignes")
        ToleranceSautsLignes = Fn_Flag(valeur);
    else if (nom == u"Flag.ToleranceAccents")
        ToleranceAccents = Fn_Flag(valeur);
    else if (nom == u"Flag.ToleranceMajuscules")
        ToleranceMajuscules = Fn_Flag(valeur);
    else
        return false;
    return true;
}

TolerancesPhrase EcranTransforme::Tolerances() const
{
    return {ToleranceSautsLignes, ToleranceAccents, TolerancePonctuation, ToleranceMajuscules};
}

// section(…, 0, 0) gives the text before the first "|", or the whole text when there is none. So
// "A|B" gives "A", not normalised, with its CR LF kept.
QString EcranTransforme::Fn_ReponseAttendue() const { return TexteExact.section(QLatin1Char('|'), 0, 0); }

QString fn_OteAccents2(const QString &texte)
{
    QString t = Fn_SansAccent(texte);
    const struct {
        QChar de, vers;
    } autres[] = {{QChar(0x00E4), u'a'}, {QChar(0x00EB), u'e'}, {QChar(0x00F6), u'o'}, {u'-', u' '}, {u'\'', u' '}};
    for (const auto &r : autres)
        t.replace(r.de, r.vers);
    return t;
}

QString fn_OtePonctuation(const QString &texte)
{
    QString t = texte;
    // Only these six marks are replaced; quotes and dashes stay, and the spaces left behind are
    // merged later by Fn_NettoiePhrase.
    for (const QChar c : {u'.', u',', u';', u':', u'?', u'!'})
        t.replace(c, u' ');
    return t;
}

QString Fn_NettoiePhrase(const QString &texte, const TolerancesPhrase &t)
{
    // Line ends as the package writes them, whatever the input box gave.
    QString s = texte;
    // Dropping \r first means Fn_TexteCRLF sees only \n and cannot double a line end: "a\r\nb" and
    // "a\nb" both become "a\r\nb".
    s.remove(QLatin1Char('\r'));
    // œ and æ count as oe and ae where accents are forgiven.
    s = Fn_TexteCRLF(Fn_PlieTypographie(s, t.accents));
    // A tolerated break becomes a space, and any space already beside it is merged below: "chats
    // \ndorment." gives one space.
    if (t.sautsLignes) s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (t.accents) s = fn_OteAccents2(s);
    if (t.ponctuation) s = fn_OtePonctuation(s);
    // Lower-casing comes after accent folding, so capital accented letters keep their accents:
    // "État" with accents and case tolerated gives "état".
    if (t.majuscules) s = s.toLower();
    // Each pass turns pairs into singles, so four spaces need two passes; the loop runs until no
    // double space is left.
    while (s.contains(QStringLiteral("  ")))
        s.replace(QStringLiteral("  "), QStringLiteral(" "));
    return s.trimmed();
}

QStringList ChaineVersListe(const QString &texte, const TolerancesPhrase &t)
{
    QStringList liste;
    for (const QString &entree : texte.split(QLatin1Char('|'))) {
        const QString n = Fn_NettoiePhrase(entree, t);
        // The blank test happens after normalisation, so with punctuation tolerated an entry "."
        // is dropped. Repeats are found by their normalised form, and the first one seen keeps its
        // place.
        if (!n.isEmpty() && !liste.contains(n)) liste << n;
    }
    return liste;
}

void Fn_VerifieEcranTransforme(const EcranTransforme &e, const EcranCommun &commun, Constats &c)
{
    if (e.TexteDepart.trimmed().isEmpty())
        c.Avertit(QStringLiteral("Texte.ExerciceDepart (la phrase de départ) est vide."));
    // Empty answer lists are allowed: nothing typed can then be right, and the
    // pupil can only give up.
    if (e.Fn_ReponseAttendue().trimmed().isEmpty())
        c.Avertit(QStringLiteral("Texte.ExerciceExact : la première réponse exacte est vide ; aucune réponse ne "
                                 "pourra être juste."));
    // A screen with no points is only flagged on a page that counts; an uncounted page may carry
    // none.
    if (commun.estComptee() && e.NbPoints <= 0)
        c.Avertit(QStringLiteral("Data.NbPoints vaut %1 sur une page comptabilisée : la page ne compte aucun point.")
                      .arg(e.NbPoints));
}
