#include "Bilans.h"

#include "Cp1252.h"
#include "FicGestion.h"
#include "GlobalLexorama.h"
#include "MessageBox.h"
#include "Plateforme.h"
#include "ProceduresBase.h"
#include "Script.h"
#include "Suivi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLockFile>
#include <QRegularExpression>

namespace {
const QString CRLF = QStringLiteral("\r\n");
const QChar kSaut(0xAC);

QString val(const char *cle, const QString &texte) { return Fn_LitValeur(QString::fromLatin1(cle), texte); }

// Lines of a text file without the empty element after the last CR LF.
QStringList lignesFichier(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList l = Fn_LitLignesCp1252(f.readAll()).split(CRLF);
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

QString nomenclature() { return Fn_CheminReel(Ch_DossierLibelles + QStringLiteral("Nomenclature_Niveaux.txt")); }

// Reads a number as the suite's texts write it ("06.50", "075"): the leading
// numeric part, with a point for decimals.
double nombre(const QString &texte)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = re.match(texte);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

// Appends one line. A line left torn by an interrupted write stays alone on
// its line instead of swallowing this one.
bool ajouteLigne(const QString &chemin, const QString &ligne)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray octets;
    if (f.size() > 0) {
        f.seek(f.size() - 1);
        if (f.read(1) != "\n")
            octets = "\r\n";
    }
    octets += Cp1252::encode(ligne + CRLF);
    f.seek(f.size());
    const bool ok = f.write(octets) == octets.size() && f.flush();
    f.close();
    return ok && f.error() == QFileDevice::NoError;
}

QString cleDepuis(const char *cle, const QString &resultat) { return QString::fromLatin1(cle) + val(cle, resultat); }
}

QString Fn_EnLigneStockee(const QString &script)
{
    QString s = script;
    return s.replace(CRLF, QString(kSaut));
}

bool Fn_LitScore(const QString &score, double &valeur)
{
    static const QRegularExpression re(QStringLiteral("^\\s*\\d+([.,]\\d*)?\\s*$"));
    if (!re.match(score).hasMatch())
        return false;
    valeur = QString(score).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble();
    return true;
}

QString fn_RendAgeNomenclaturé(const QString &dateNaissance, const QDateTime &maintenant)
{
    const QDate naissance = QDate::fromString(dateNaissance.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    if (!naissance.isValid())
        return QString();
    const double a = double(QDateTime(naissance, QTime(0, 0)).secsTo(maintenant)) / 86400.0 / 365.0;
    QString classe = QStringLiteral("04.00");
    // Without the nomenclature every pupil falls in the default class.
    const QStringList lignes = lignesFichier(nomenclature());
    if (!lignes.isEmpty() && !lignes.first().trimmed().isEmpty())
        classe = lignes.first().left(5);
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        if (lignes[i].trimmed().isEmpty())
            continue;
        if (a > nombre(lignes[i].left(5)))
            classe = lignes[i].left(5);
    }
    return classe;
}

QString Fn_OrdinalTentative(const QString &membre, const QString &exercice)
{
    int n = 1;
    for (const QString &l : lignesFichier(Ch_DossierBilans + membre + QStringLiteral("-LxBilan.txt")))
        if (l.contains(exercice))
            ++n;
    return QString::number(n);
}

namespace {
// Header groups of an RTF document: tables, information, ignorable destinations.
bool groupeEntete(const QString &t, qsizetype p)
{
    static const QStringList tables = {QStringLiteral("{\\fonttbl"), QStringLiteral("{\\filetbl"),
                                       QStringLiteral("{\\colortbl"), QStringLiteral("{\\stylesheet"),
                                       QStringLiteral("{\\listtable"), QStringLiteral("{\\listoverridetable"),
                                       QStringLiteral("{\\revtbl"), QStringLiteral("{\\info"), QStringLiteral("{\\*")};
    for (const QString &d : tables)
        if (QStringView(t).mid(p).startsWith(d) &&
            (d.endsWith(QLatin1Char('*')) || p + d.size() >= t.size() || !t[p + d.size()].isLetter()))
            return true;
    return false;
}

// Position just after the group that opens at p (its closing brace), escapes respected.
qsizetype finGroupe(const QString &t, qsizetype p)
{
    int niveau = 0;
    for (; p < t.size(); ++p) {
        const QChar c = t[p];
        if (c == QLatin1Char('\\'))
            ++p;
        else if (c == QLatin1Char('{'))
            ++niveau;
        else if (c == QLatin1Char('}') && --niveau == 0)
            return p + 1;
    }
    return t.size();
}

// Where the reports of a journal begin: after our header and its line end,
// whatever the line ends; in a journal a word processor saved again, after
// its own header (the control words and header groups that follow "{\rtf1")
// and before its first paragraph or text.
qsizetype debutReports(const QString &t)
{
    const QString entete = QString::fromLatin1(kEnteteJournal);
    if (t.startsWith(entete)) {
        qsizetype p = entete.size();
        if (QStringView(t).mid(p).startsWith(u"\r\n"))
            return p + 2;
        if (p < t.size() && (t[p] == QLatin1Char('\r') || t[p] == QLatin1Char('\n')))
            return p + 1;
        return p;
    }
    static const QStringList corps = {QStringLiteral("pard"), QStringLiteral("plain"), QStringLiteral("sectd"),
                                      QStringLiteral("par")};
    qsizetype p = 1;
    while (p < t.size()) {
        const QChar c = t[p];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++p;
        } else if (c == QLatin1Char('{') && groupeEntete(t, p)) {
            p = finGroupe(t, p);
        } else if (c == QLatin1Char('\\') && p + 1 < t.size() && t[p + 1].isLetter()) {
            qsizetype f = p + 1;
            while (f < t.size() && t[f].isLetter())
                ++f;
            if (corps.contains(t.mid(p + 1, f - p - 1)))
                return p;
            while (f < t.size() && (t[f].isDigit() || t[f] == QLatin1Char('-')))
                ++f;
            if (f < t.size() && t[f] == QLatin1Char(' '))
                ++f;
            p = f;
        } else {
            return p;
        }
    }
    return p;
}
}

bool Sauve_Journal(const QString &chemin, const QString &rtf)
{
    const QString fichier = chemin + QStringLiteral(".rtf");
    const QString entete = QString::fromLatin1(kEnteteJournal);
    QString ancien;
    if (Fn_FichierExiste(fichier)) {
        QFile f(fichier);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        ancien = Cp1252::decode(f.readAll());
    }
    QString texte;
    if (ancien.isEmpty()) {
        texte = entete + CRLF + rtf + QStringLiteral("}") + CRLF;
    } else if (!ancien.startsWith(QStringLiteral("{\\rtf"))) {
        // Not a journal any more: its text stays, after the new report.
        texte = entete + CRLF + rtf + ancien + QStringLiteral("}") + CRLF;
    } else if (ancien.startsWith(entete)) {
        texte = entete + CRLF + rtf + ancien.mid(debutReports(ancien));
    } else {
        // Saved again by a word processor: its header stays, with its tables.
        const qsizetype p = debutReports(ancien);
        texte = ancien.left(p) + CRLF + rtf + ancien.mid(p);
    }
    // written beside it then renamed over it: a cut leaves the old journal whole
    return Fn_EcritFichierAtomique(fichier, Cp1252::encode(texte));
}

bool StatEtab(const QString &exercice, const QString &version, const QString &age, const QString &score)
{
    const QString fichier = Ch_DossierBilans + QStringLiteral("Etablissement-LxStat.txt");
    const QStringList anciennes = lignesFichier(fichier);
    auto estCelui = [&](const QString &ligne) {
        const QString r = Fn_LigneEnCles(ligne);
        return r.contains(QStringLiteral("[DC.IDENTIFIER]")) && r.contains(QStringLiteral("[VIE.VERSION]")) &&
               val("[DC.IDENTIFIER]", r) == exercice && val("[VIE.VERSION]", r) == version;
    };
    QString record;
    for (const QString &l : anciennes)
        if (estCelui(l)) {
            record = Fn_LigneEnCles(l);
            break;
        }
    if (record.isEmpty()) {
        record = QStringLiteral("[DC.IDENTIFIER]") + exercice + CRLF + QStringLiteral("[VIE.VERSION]") + version + CRLF;
        for (const QString &l : lignesFichier(nomenclature())) {
            if (l.trimmed().isEmpty())
                continue;
            record += QStringLiteral("[T") + l.left(5) + QStringLiteral("]0") + CRLF + QStringLiteral("[N") +
                      l.left(5) + QStringLiteral("]0") + CRLF;
        }
    }
    const QString cleT = QStringLiteral("[T") + age + QLatin1Char(']');
    const QString cleN = QStringLiteral("[N") + age + QLatin1Char(']');
    if (record.contains(cleT) && record.contains(cleN)) {
        const double somme = nombre(Fn_LitValeur(cleT, record)) + nombre(score);
        const long long compte = Fn_EntierEnTete(Fn_LitValeur(cleN, record)) + 1;
        record = Fn_RemplaceValeur(cleT, record, QString::number(somme, 'g', 15));
        record = Fn_RemplaceValeur(cleN, record, QString::number(compte));
    }
    const QString ligne = Fn_EnLigneStockee(record);
    QString texte;
    bool remplace = false;
    for (const QString &l : anciennes) {
        if (estCelui(l)) {
            texte += ligne + CRLF;
            remplace = true;
        } else {
            texte += l + CRLF;
        }
    }
    if (!remplace)
        texte += ligne + CRLF;
    return Fn_EcritFichierAtomique(fichier, Cp1252::encode(texte));
}

std::unique_ptr<QLockFile> Fn_VerrouEtablissement()
{
    auto verrou = std::make_unique<QLockFile>(Ch_DossierBilans + QStringLiteral("Etablissement-LxBilan.verrou"));
    // A workstation that died holding it frees it after half a minute.
    verrou->setStaleLockTime(30000);
    if (verrou->tryLock(0))
        return verrou;
    // Another workstation is writing: the wait shows, and the windows stay painted.
    const bool fenetres = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (fenetres)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QElapsedTimer attente;
    attente.start();
    bool pris = false;
    while (!(pris = verrou->tryLock(100)) && attente.elapsed() < 45000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (fenetres)
        QGuiApplication::restoreOverrideCursor();
    return pris ? std::move(verrou) : nullptr;
}

namespace {
QString fichierExport(const QDateTime &maintenant)
{
    QDir d(Ch_DossierExpWeb);
    QStringList noms = d.entryList({QStringLiteral("Etablissement-LxBilan-Anonyme-*.txt")}, QDir::Files, QDir::Name);
    if (!noms.isEmpty())
        return Ch_DossierExpWeb + noms.first();
    std::uniform_int_distribution<int> tirage(1, 65535);
    return Ch_DossierExpWeb + QStringLiteral("Etablissement-LxBilan-Anonyme-") +
           QString::number(Fn_JourSerie(maintenant), 16).toUpper() + QLatin1Char('-') +
           QString::number(tirage(Aleatoire()), 16).toUpper().rightJustified(4, QLatin1Char('0')) +
           QStringLiteral(".txt");
}
}

bool SauveBilans(const QString &resultat, const MembreBilan &m, const QDateTime &maintenant)
{
    const QString age = fn_RendAgeNomenclaturé(m.DateNaissanceMembre, maintenant);
    const double ans = nombre(age);
    const QString score = val("[BILAN.SCORE]", resultat);
    if (score.isEmpty())
        return true;   // nothing to store
    if (!(ans > 3 && ans < 20)) {
        // Said aloud: a result dropped without a word is lost for good.
        MessageErreur(NomLogiciel,
                      QStringLiteral("Le résultat de ") + m.PrenomMembre + QLatin1Char(' ') + m.NomMembre +
                          QStringLiteral(" n'a pas pu être enregistré :") + CRLF +
                          (age.isEmpty() ? QStringLiteral("sa date de naissance (") + m.DateNaissanceMembre +
                                               QStringLiteral(") n'existe pas.")
                                         : QStringLiteral("sa date de naissance (") + m.DateNaissanceMembre +
                                               QStringLiteral(") le place hors des classes d'âge.")) +
                          CRLF + QStringLiteral("Un enseignant doit corriger sa fiche."));
        return false;
    }
    const QString id = m.IdentifiantMembre;
    const QString exercice = val("[DC.IDENTIFIER]", resultat);

    auto verrou = Fn_VerrouEtablissement();
    const QString ordinal = Fn_OrdinalTentative(id, exercice);

    QString membre = QStringLiteral("[ELV.IDENTIFIANT]") + id + CRLF + QStringLiteral("[ELV.NOM]") + m.NomMembre +
                     CRLF + QStringLiteral("[ELV.PRENOM]") + m.PrenomMembre + CRLF + QStringLiteral("[ELV.PROFIL]") +
                     m.ProfilMembre + CRLF + QStringLiteral("[ELV.AGE]") + age + CRLF + QStringLiteral("[ELV.SEXE]") +
                     m.SexeMembre + CRLF;
    for (const char *cle : {"[EXE.LIVRE]", "[EXE.TOME]", "[EXE.CHAPITRE]", "[EXE.SECTION]", "[EXE.NATURE]",
                            "[EXE.TITRE]", "[EXE.NIVEAUCLASSE]", "[DC.TITLE]", "[DC.IDENTIFIER]", "[VIE.VERSION]",
                            "[VIE.ETAT]", "[BILAN.DATE_REALISATION]", "[BILAN.FLAG_EVALUATION]", "[BILAN.NIVEAU]",
                            "[BILAN.NB_PAGES_COMPTABILISEES]", "[BILAN.NB_ITEMS]", "[BILAN.NB_JUSTES]",
                            "[BILAN.NB_AIDES]", "[BILAN.NB_FAUX]", "[BILAN.TEMPS_REALISATION]"})
        membre += cleDepuis(cle, resultat) + CRLF;
    membre += QStringLiteral("[BILAN.ORD_TENTATIVE]") + ordinal + CRLF + QStringLiteral("[BILAN.SCORE]") + score + CRLF;

    QString anonyme;
    for (const char *cle : {"[DC.IDENTIFIER]", "[VIE.VERSION]", "[VIE.ETAT]"})
        anonyme += cleDepuis(cle, resultat) + CRLF;
    anonyme += QStringLiteral("[ETABL.TYPE]00") + CRLF + QStringLiteral("[ELV.ID_ANONYME]") + id + CRLF +
               QStringLiteral("[ELV.SEXE]") + m.SexeMembre + CRLF + QStringLiteral("[ELV.AGE]") + age + CRLF;
    for (const char *cle : {"[BILAN.DATE_REALISATION]", "[BILAN.FLAG_EVALUATION]", "[BILAN.NB_PAGES_COMPTABILISEES]",
                            "[BILAN.NIVEAU]", "[BILAN.NB_ITEMS]", "[BILAN.NB_JUSTES]", "[BILAN.NB_AIDES]",
                            "[BILAN.NB_FAUX]", "[BILAN.TEMPS_REALISATION]"})
        anonyme += cleDepuis(cle, resultat) + CRLF;
    anonyme += QStringLiteral("[BILAN.ORD_TENTATIVE]") + ordinal + CRLF + QStringLiteral("[BILAN.SCORE]") + score + CRLF;

    QStringList echecs;
    // The pupil's own files first: they matter most to him.
    const QString bilan = Ch_DossierBilans + id + QStringLiteral("-LxBilan.txt");
    if (!ajouteLigne(bilan, Fn_EnLigneStockee(membre)))
        echecs << bilan;
    QString rapport = val("[BILAN.RAPPORT_RTF]", resultat);
    rapport.replace(kSaut, CRLF);
    if (!Sauve_Journal(Ch_DossierBilans + id + QStringLiteral("-LxJournal"), rapport))
        echecs << Ch_DossierBilans + id + QStringLiteral("-LxJournal.rtf");
    if (!verrou) {
        echecs << QStringLiteral("Etablissement-LxBilan-Anonyme.txt, Etablissement-LxStat.txt (fichiers occupés)");
    } else {
        const QString anonymes = Ch_DossierBilans + QStringLiteral("Etablissement-LxBilan-Anonyme.txt");
        if (!ajouteLigne(anonymes, Fn_EnLigneStockee(anonyme)))
            echecs << anonymes;
        if (!StatEtab(exercice, val("[VIE.VERSION]", resultat), age, score))
            echecs << Ch_DossierBilans + QStringLiteral("Etablissement-LxStat.txt");
        if (!Fn_EstDossier(Ch_DossierExpWeb))
            QDir().mkpath(Ch_DossierExpWeb);
        const QString exp = fichierExport(maintenant);
        if (!ajouteLigne(exp, Fn_EnLigneStockee(anonyme)))
            echecs << exp;
    }
    if (!echecs.isEmpty())
        MessageErreur(NomLogiciel, QStringLiteral("Le résultat n'a pas pu être enregistré dans :") + CRLF +
                                       echecs.join(CRLF));
    if (!Fn_FichierExiste(nomenclature()))
        MessageAttention(NomLogiciel, QStringLiteral("Le fichier des classes d'âge est absent :") + CRLF + nomenclature() +
                                          CRLF + QStringLiteral("Le résultat est enregistré dans la classe ") + age +
                                          QStringLiteral(" mais n'est compté dans aucune classe des statistiques."));
    return echecs.isEmpty();
}
