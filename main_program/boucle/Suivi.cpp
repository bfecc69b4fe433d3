/*
 * Keeps a member's place in a progression whose text is split at CR LF into lines, with Pointeur
 * indexing them. The progress file holds one "[key] n" line per progression. ChargeSuivi reads or
 * creates that file and clamps the place into the progression. Incremente_Pointeur walks forward
 * past labels and jumps, then writes the place back through sauve, which keeps the lines of other
 * progressions found in the file. Affiche_Informations turns the current line into the text the
 * window shows.
 */
#include "main_program/boucle/Suivi.h"

#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/core/Script.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace
{
const QString CRLF = QStringLiteral("\r\n");
// kSaut is "¬", which stands for CR LF inside a stored progression line.
const QChar kSaut(0xAC);

QString texteDuPointeur(int p)
{
    // written like a number printed for a person: a space before positive values
    return p >= 0 ? QLatin1Char(' ') + QString::number(p) : QString::number(p);
}
}

GenreLigne Fn_GenreLigne(const QString &l)
{
    if (l.startsWith(QStringLiteral("[DESCRIPTION]"))) return GenreLigne::Entete;
    if (l.startsWith(QStringLiteral("[EXERCICE]"))) return GenreLigne::Exercice;
    if (l.startsWith(QStringLiteral("[MESSAGE]"))) return GenreLigne::Message;
    if (l == QStringLiteral("[PAUSE]")) return GenreLigne::Pause;
    if (l.startsWith(QStringLiteral("[FIN]"))) return GenreLigne::Fin;
    if (l.startsWith(QStringLiteral("# Saut"))) return GenreLigne::Saut;
    if (l.startsWith(QStringLiteral("# Si note"))) return GenreLigne::SiNote;
    if (l.startsWith(QStringLiteral("# "))) return GenreLigne::Etiquette;
    return GenreLigne::Autre;
}

QString Fn_CleSuivi(const QString &fichierProgression)
{
    const QString nom = Fn_NomSansExtension(Fn_NomFichier(fichierProgression));
    // "P01_Lecture.txt" gives "[Lecture]"; a name without "_" is used whole.
    const qsizetype p = nom.indexOf(QLatin1Char('_'));
    return QLatin1Char('[') + (p >= 0 ? nom.mid(p + 1) : nom) + QLatin1Char(']');
}

QString Fn_CheminSuivi(const QString &dossierBilans, const QString &identifiant)
{
    return dossierBilans + identifiant + QStringLiteral("-LxSuivi.txt");
}

QStringList Fn_LignesProgression(const QString &script) { return script.split(CRLF); }

QString Fn_LigneEnCles(const QString &ligne)
{
    QString s = ligne;
    return s.replace(kSaut, CRLF);
}

long long Fn_EntierEnTete(const QString &texte)
{
    // " -12x" reads as -12 and "abc" as 0.
    qsizetype i = 0;
    while (i < texte.size() && texte[i] == QLatin1Char(' '))
        ++i;
    bool negatif = false;
    if (i < texte.size() && (texte[i] == QLatin1Char('-') || texte[i] == QLatin1Char('+'))) {
        negatif = texte[i] == QLatin1Char('-');
        ++i;
    }
    long long n = 0;
    for (; i < texte.size() && texte[i] >= QLatin1Char('0') && texte[i] <= QLatin1Char('9'); ++i)
        if (n < std::numeric_limits<int>::max()) n = n * 10 + (texte[i].unicode() - '0');
    return negatif ? -n : n;
}

// A Pointeur outside the lines gives "" rather than failing.
QString EtatSuivi::LigneCourante() const { return Fn_LignesProgression(ScriptProgression).value(Pointeur); }

bool EtatSuivi::Termine() const
{
    const QStringList lignes = Fn_LignesProgression(ScriptProgression);
    const QString l = lignes.value(Pointeur);
    // A text ending in CR LF splits with an empty last line, and standing on that line also counts
    // as finished.
    return l.startsWith(QStringLiteral("[FIN]")) || (Pointeur >= lignes.size() - 1 && l.isEmpty());
}

namespace
{
// The key of a progress line: "[...]" at its start, "" when there is none.
QString cleDeLigne(const QString &ligne)
{
    if (!ligne.startsWith(QLatin1Char('['))) return QString();
    const qsizetype fin = ligne.indexOf(QLatin1Char(']'));
    // "[Lecture] 3" gives "[Lecture]"; a line with no "]" has no key.
    return fin < 0 ? QString() : ligne.left(fin + 1);
}
}

void EtatSuivi::sauve()
{
    // Without a progression there is no place to keep; and the file keeps
    // the lines of the other progressions whatever this text lost of them.
    if (CleSuivi.size() < 3 || cleDeLigne(CleSuivi) != CleSuivi) {
        Enregistre = false;
        return;
    }
    QString texte = ScriptSuivi;
    if (Fn_FichierExiste(CheminSuivi)) {
        for (const QString &l : Fn_ChargeScript(CheminSuivi).split(CRLF)) {
            const QString cle = cleDeLigne(l);
            // Keyless lines, this progression's line and keys already present in the text are
            // skipped, so each other progression's line appears once. The test is a plain
            // substring search.
            if (cle.isEmpty() || cle == CleSuivi || texte.contains(cle)) continue;
            if (!texte.isEmpty() && !texte.endsWith(CRLF)) texte += CRLF;
            texte += l + CRLF;
        }
    }
    ScriptSuivi = texte;
    // Enregistre records whether this write succeeded.
    Enregistre = SauveScript(CheminSuivi, ScriptSuivi);
}

void EtatSuivi::ChargeSuivi()
{
    if (FichierProgression.isEmpty()) {
        // No progression loaded: nothing to read, nothing to run.
        SuiteActive = false;
        return;
    }
    CleSuivi = Fn_CleSuivi(FichierProgression);
    if (Fn_FichierExiste(CheminSuivi)) {
        ScriptSuivi = Fn_ChargeScript(CheminSuivi);
    } else {
        ScriptSuivi = CleSuivi + QStringLiteral(" 0") + CRLF;
        sauve();
    }
    // An existing file without this progression's key gets it added at 0.
    if (!ScriptSuivi.contains(CleSuivi)) {
        if (!ScriptSuivi.isEmpty() && !ScriptSuivi.endsWith(CRLF)) ScriptSuivi += CRLF;
        ScriptSuivi += CleSuivi + QStringLiteral(" 0") + CRLF;
        sauve();
    }
    // A place outside the progression (an edited progression, a damaged file)
    // is brought back inside it.
    const int dernier = int(Fn_LignesProgression(ScriptProgression).size()) - 1;
    // "[Lecture] 40" against a 12-line progression gives 11, and a negative place gives 0.
    Pointeur = int(std::clamp<long long>(Fn_EntierEnTete(Fn_LitValeur(CleSuivi, ScriptSuivi)), 0, dernier));
    const QString l = LigneCourante();
    SuiteActive = !Termine();
    // A place on a pause is passed at load, so resuming does not stop on the same pause again.
    if (l == QStringLiteral("[PAUSE]")) Incremente_Pointeur();
}

void EtatSuivi::Incremente_Pointeur()
{
    const QStringList lignes = Fn_LignesProgression(ScriptProgression);
    const int dernier = int(lignes.size()) - 1;
    QSet<int> sautsPris; // a jump taken twice in one walk would loop for ever
    QString l;
    bool auBout = false;
    for (;;) {
        // At or past the last line, the place is pinned to that line and the walk ends.
        if (Pointeur >= dernier) {
            // Nothing after the last line: stay there, nothing more to run.
            Pointeur = dernier;
            l = lignes.value(dernier);
            auBout = true;
            break;
        }
        ++Pointeur;
        l = lignes[Pointeur];
        bool saute = false;
        if (l.startsWith(QStringLiteral("# Saut"))) {
            saute = true;
        } else if (l.startsWith(QStringLiteral("# Si note"))) {
            // In "# Si note < 05 …" the operator is at index 10 and the number at indexes 12–13.
            // With NoteDerniere 3 that line jumps.
            const QString op = l.mid(10, 1);
            const long long n = Fn_EntierEnTete(l.mid(12, 2));
            saute = (op == QStringLiteral(">") && NoteDerniere > n) || (op == QStringLiteral("<") && NoteDerniere < n);
        }
        if (saute && !sautsPris.contains(Pointeur)) {
            sautsPris.insert(Pointeur);
            // The target label is "# " plus the last 13 characters of the jump line. When no such
            // label exists, the walk goes on from the jump line itself.
            const qsizetype cible = lignes.indexOf(QStringLiteral("# ") + l.right(13));
            if (cible >= 0) Pointeur = int(cible);
        }
        // Lines starting with "#" (labels and jumps) are never stopped on.
        if (!l.startsWith(QLatin1Char('#'))) break;
    }
    // "&Suite" stays off at the end, on a finished progression or on a pause.
    SuiteActive = !auBout && !Termine() && l != QStringLiteral("[PAUSE]");
    // The place is written in the form texteDuPointeur gives, then saved.
    ScriptSuivi = Fn_RemplaceValeur(CleSuivi, ScriptSuivi, texteDuPointeur(Pointeur));
    sauve();
}

std::optional<QString> EtatSuivi::Affiche_Informations() const
{
    // Past the last step the progression is finished as on its end line.
    const QString ligne = Termine() ? QStringLiteral("[FIN]") : LigneCourante();
    const QString cles = Fn_LigneEnCles(ligne);
    switch (Fn_GenreLigne(ligne)) {
    case GenreLigne::Fin:
        return CRLF + QStringLiteral("Félicitations !") + CRLF +
               QStringLiteral("Vous avez terminé ce module de travail.") + CRLF;
    case GenreLigne::Entete: {
        const QString type = Fn_LitValeur(QStringLiteral("[TYPE]"), cles);
        QString annonce;
        // Header types other than these two leave the description as it was.
        if (type == QStringLiteral("Libre choix"))
            annonce = QStringLiteral("Cliquez sur Suite pour choisir librement un travail dans la liste :");
        else if (type == QStringLiteral("Progression"))
            annonce = QStringLiteral("Vous allez commencer une nouvelle série d'activités :");
        else
            return std::nullopt;
        return CRLF + annonce + CRLF + CRLF + Fn_LitValeur(QStringLiteral("[DESCRIPTION]"), cles) + CRLF;
    }
    case GenreLigne::Exercice:
        return QStringLiteral("Vous allez réaliser le travail suivant :") + CRLF + QStringLiteral("Titre : ") +
               Fn_LitValeur(QStringLiteral("[TITRE]"), cles) + CRLF + QStringLiteral("Exercice : ") +
               Fn_LitValeur(QStringLiteral("[EXERCICE]"), cles) + CRLF + QStringLiteral("Section : ") +
               Fn_LitValeur(QStringLiteral("[SECTION]"), cles) + CRLF + QStringLiteral("Chapitre : ") +
               Fn_LitValeur(QStringLiteral("[CHAPITRE]"), cles) + CRLF + QStringLiteral("Tome : ") +
               Fn_LitValeur(QStringLiteral("[TOME]"), cles) + CRLF + QStringLiteral("Livre : ") +
               Fn_LitValeur(QStringLiteral("[LIVRE]"), cles) + CRLF;
    case GenreLigne::Message:
        // The message value is converted again so that its "¬" become line breaks.
        return Fn_LigneEnCles(Fn_LitValeur(QStringLiteral("[MESSAGE]"), ligne));
    case GenreLigne::Pause:
        return CRLF + QStringLiteral("Cette partie est terminée.") + CRLF +
               QStringLiteral("Je vous propose d'en rester là pour le moment.");
    default:
        return std::nullopt;
    }
}
