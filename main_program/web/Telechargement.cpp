#include "Telechargement.h"

#include "Cp1252.h"
#include "FicGestion.h"
#include "Ftp.h"
#include "GlobalLexorama.h"
#include "Installation.h"
#include "ProceduresBase.h"
#include "Script.h"
#include "Zip.h"

#include <QDir>
#include <QFileInfo>

QString Fn_ScriptImport(const ParametresImport &p)
{
    const QString n = RetourLigne;
    return QStringLiteral("[HOTE]") + Fn_ValeurLigne(p.hote) + n + QStringLiteral("[UTILISATEUR]") +
           Fn_ValeurLigne(p.utilisateur) + n + QStringLiteral("[MOT_PASSE]") + Fn_ValeurLigne(p.motPasse) + n +
           QStringLiteral("[DOSSIER_R_MAJ]") + Fn_ValeurLigne(p.dossier) + n + QStringLiteral("[DOSSIER_CIBLE]") +
           Fn_ValeurLigne(p.cible) + n + QStringLiteral("[FILTRE]") + Fn_ValeurLigne(p.filtre) + n +
           QStringLiteral("[CHFICHIER_ETAT]") + Fn_ValeurLigne(p.fichierEtat) + n;
}

ParametresImport Fn_LitParametresImport(const QString &s)
{
    ParametresImport p;
    p.hote = Fn_LitValeur(QStringLiteral("[HOTE]"), s);
    p.utilisateur = Fn_LitValeur(QStringLiteral("[UTILISATEUR]"), s);
    p.motPasse = Fn_LitValeur(QStringLiteral("[MOT_PASSE]"), s);
    p.dossier = Fn_LitValeur(QStringLiteral("[DOSSIER_R_MAJ]"), s).replace(QLatin1Char('\\'), QLatin1Char('/'));
    p.cible = Fn_LitValeur(QStringLiteral("[DOSSIER_CIBLE]"), s);
    p.filtre = Fn_LitValeur(QStringLiteral("[FILTRE]"), s);
    p.fichierEtat = Fn_LitValeur(QStringLiteral("[CHFICHIER_ETAT]"), s);
    return p;
}

QString Fn_PeremptionNom(const QString &nom) { return nom.mid(32, 4); }

QString Fn_JourHexa(const QDateTime &moment)
{
    return QString::number(Fn_JourSerie(moment), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QStringList Fn_EtatConserve(const QStringList &recus, const QDateTime &maintenant)
{
    const QString limite = Fn_JourHexa(maintenant.addDays(-60));
    QStringList garde;
    for (const QString &nom : recus) {
        const QString p = Fn_PeremptionNom(nom);
        if (p == QStringLiteral("0000") || p > limite)
            garde << nom;
    }
    return garde;
}

QStringList Fn_LitEtat(const QString &chemin)
{
    QFile f(chemin);
    if (!f.exists() || f.size() > 16 * 1024 * 1024 || !Fn_OuvreSansLien(f, QIODevice::ReadOnly))
        return {};
    QStringList l = Fn_LitLignesCp1252(f.readAll()).split(RetourLigne);
    l.removeAll(QString());
    return l;
}

bool EcritEtat(const QString &chemin, const QStringList &recus)
{
    QString texte;
    for (const QString &n : recus)
        texte += Fn_ValeurLigne(n) + RetourLigne;
    return Fn_EcritFichierAtomique(chemin, Cp1252::encode(texte));
}

Telechargement::Telechargement(const ParametresImport &p, Deroulement &journal) : m_p(p), m_journal(journal) {}

bool Telechargement::Execute(SessionFtp &ftp, const QString &tampon, const QDateTime &maintenant)
{
    QString nomEnCours;
    qint64 tailleEnCours = 0;
    ftp.DefinitSuivi([this, &nomEnCours, &tailleEnCours](qint64 fait, qint64 total) {
        if (suivi && !suivi(nomEnCours, fait, total > 0 ? total : tailleEnCours))
            m_annule = true;
        return !m_annule;
    });

    QStringList recus;
    if (QFileInfo::exists(m_p.fichierEtat)) {
        m_journal.Ajoute(QStringLiteral("> Chargement de la liste des fichiers déjà reçus ;"));
        recus = Fn_LitEtat(m_p.fichierEtat);
    }
    Installateur installateur(maintenant);

    bool succes = Fn_OuvreSessionJournal(ftp, m_p.hote, m_p.utilisateur, m_p.motPasse, m_p.dossier,
                                         QStringLiteral("> Entrée dans le dossier source ;"), m_journal);
    int err = 0;
    // Without the update folder, nothing is looked for elsewhere.
    if (succes) {
        m_journal.Ajoute(QStringLiteral("> Recherche des fichiers à télécharger ;"));
        QList<FichierDistant> distants;
        if ((err = ftp.Liste(QStringLiteral("*.*"), distants)) != 0) {
            succes = false;
            m_journal.Ajoute(QStringLiteral("> Problème de lecture du dossier. Erreur : ") + Fn_NombreJournal(err));
        }
        QList<FichierDistant> notes;
        for (const FichierDistant &f : distants)
            if (!recus.contains(f.nom))
                notes << f;
        QList<FichierDistant> aPrendre;
        for (const QString &prefixe : m_p.filtre.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            for (const FichierDistant &f : notes)
                if (f.nom.startsWith(prefixe, Qt::CaseInsensitive))
                    aPrendre << f;

        if (aPrendre.isEmpty()) {
            m_journal.Ajoute(QStringLiteral("> Aucun nouveau fichier à télécharger."));
        } else {
            m_journal.Ajoute(QStringLiteral("> Nombre de fichiers à télécharger :") + Fn_NombreJournal(aPrendre.size()));
            QStringList traites;
            QDir().mkpath(m_p.cible);
            for (const FichierDistant &f : aPrendre) {
                if (m_annule)
                    break;
                m_journal.Ajoute(QStringLiteral("> Réception de ") + f.nom + QStringLiteral(" (") +
                                 Fn_NombreJournal(Fn_Koctets(f.taille)) + QStringLiteral(" Koctets) ... en cours"));
                nomEnCours = f.nom;
                tailleEnCours = f.taille;
                const QString local = m_p.cible + f.nom;
                err = ftp.Telecharge(f.nom, local, f.taille);
                if (m_annule) {
                    // Not received: it is asked for again next time.
                    succes = false;
                    m_journal.TermineLigne(QStringLiteral("... Annulé"));
                    break;
                }
                traites << f.nom;
                if (err != 0) {
                    succes = false;
                    m_journal.TermineLigne(QStringLiteral("... Echec"));
                    m_journal.Ajoute(QStringLiteral("Interruption du transfert."));
                    continue;
                }
                m_journal.TermineLigne(QStringLiteral("... Réussi"));
                m_journal.Ajoute(QStringLiteral("> Installation du fichier en cours ;"));
                QDir().mkpath(tampon);
                VideDossier(tampon);
                ccZip zip;
                zip.Init(local);
                if (zip.Decompress(tampon) == 11)
                    m_journal.Ajoute(QStringLiteral("> Fichiers de l'archive refusés (hors du dossier de travail) ;"));
                installateur.ExecuteScript(tampon);
            }
            if (!m_annule)
                m_journal.Ajoute(QStringLiteral("> Téléchargement Terminé."));
            else
                m_journal.Ajoute(QStringLiteral("> Téléchargement annulé."));
            for (const QString &n : traites)
                recus << n;
            if (!EcritEtat(m_p.fichierEtat, Fn_EtatConserve(recus, maintenant))) {
                succes = false;
                m_journal.Ajoute(QStringLiteral("> Problème d'écriture de la liste des fichiers reçus ;"));
            }
        }
    }
    ftp.Ferme();
    ftp.DefinitSuivi({});
    if (!installateur.Historique().isEmpty())
        AjouteHistorique(m_p.cible, installateur.Historique(), maintenant);
    return succes;
}
