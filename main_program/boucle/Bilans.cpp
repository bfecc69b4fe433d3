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
#include <QFile>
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

bool Sauve_Journal(const QString &chemin, const QString &rtf)
{
    const QString fichier = chemin + QStringLiteral(".rtf");
    const QString entete = QString::fromLatin1(kEnteteJournal);
    QString texte;
    if (!Fn_FichierExiste(fichier)) {
        texte = entete + CRLF + rtf + QStringLiteral("}") + CRLF;
    } else {
        QFile f(fichier);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QString ancien = Fn_LitLignesCp1252(f.readAll());
        const qsizetype fin = ancien.indexOf(CRLF);
        texte = entete + CRLF + rtf + (fin < 0 ? QString() : ancien.mid(fin + 2));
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
    if (!verrou->tryLock(45000))
        return nullptr;
    return verrou;
}

namespace {
QString fichierExport(const QDateTime &maintenant)
{
    QDir d(Ch_DossierExpWeb);
    QStringList noms = d.entryList({QStringLiteral("Etablissement-LxBilan-Anonyme-*.txt")}, QDir::Files, QDir::Name);
    if (!noms.isEmpty())
        return Ch_DossierExpWeb + noms.first();
    const QDateTime origine(QDate(1899, 12, 30), QTime(0, 0));
    const double jours = double(origine.secsTo(maintenant)) / 86400.0;
    std::uniform_int_distribution<int> tirage(1, 65535);
    return Ch_DossierExpWeb + QStringLiteral("Etablissement-LxBilan-Anonyme-") +
           QString::number(Fn_ArrondiBancaire(jours), 16).toUpper() + QLatin1Char('-') +
           QString::number(tirage(Aleatoire()), 16).toUpper().rightJustified(4, QLatin1Char('0')) +
           QStringLiteral(".txt");
}
}

bool SauveBilans(const QString &resultat, const MembreBilan &m, const QDateTime &maintenant)
{
    const QString age = fn_RendAgeNomenclaturé(m.DateNaissanceMembre, maintenant);
    const double ans = nombre(age);
    const QString score = val("[BILAN.SCORE]", resultat);
    if (!(ans > 3 && ans < 20) || score.isEmpty())
        return true;   // nothing to store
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
    return echecs.isEmpty();
}
