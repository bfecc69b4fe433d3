#pragma once
// An exercise package being edited, without any window: its two documents as
// trees (elements and attributes the editor does not know are kept as they
// are), its other members by name, the changes on an undo stack, the kinds'
// own check, the atomic save and the automatic save beside the package.
#include "exercises/regles/Regles.h" // findings
#include <QDomDocument>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUndoStack>

// A finding of the check, placed: screen (1-based, 0 for the package as a
// whole) and field element ("" when it names none).
struct ProblemeAtelier {
    Constat constat;
    int ecran = 0;
    QString element;
};

class PaquetAtelier : public QObject
{
    Q_OBJECT
public:
    explicit PaquetAtelier(QObject *parent = nullptr);
    // The undo stack empties itself when it dies and says so: nobody hears it
    // then (the window that listens is already half gone).
    ~PaquetAtelier() override
    {
        m_pile.blockSignals(true);
        blockSignals(true);
    }

    // Opens a package; "" on success, else the French reason (the package
    // being edited stays as it was). `genre` is taken when the package does
    // not tell its kind. With `depuisSauvegardeAuto` the content comes from
    // the automatic save beside it, the package's name stays.
    QString Ouvre(const QString &chemin, const QString &genre = {}, bool depuisSauvegardeAuto = false);
    // A new package of the kind: one exercise screen, the description empty.
    // It is saved at `chemin` at once.
    QString Nouveau(const QString &genre, const QString &chemin);
    // Writes the package (atomically; "" = where it was opened). "" or the reason.
    QString Enregistre(const QString &chemin = {});
    // The kind the package is read as, in the kinds' table ("ExoTrous").
    QString Genre() const { return m_genre; }
    // The kind told by the package's screens, "" when they do not tell.
    static QString Fn_GenreDuPaquet(const QString &chemin);
    QString Chemin() const { return m_chemin; }
    bool Modifie() const { return m_modifieHorsPile || !m_pile.isClean(); }
    QUndoStack *Pile() { return &m_pile; }

    // Description and parameters.
    QString ValeurMeta(const QString &cle) const; // "DC.TITLE"
    void ChangeMeta(const QString &cle, const QString &valeur);
    bool Parametre(const QString &element) const; // "Flag.Evaluation"
    void ChangeParametre(const QString &element, bool actif);

    // Screens, numbered from 0 here.
    int NbEcrans() const;
    QString Valeur(int ecran, const QString &element) const; // "" when absent
    bool EstExercice(int ecran) const;
    // Changes in a row to one field make one undo step unless `fusion` is false.
    void Change(int ecran, const QString &element, const QString &valeur, bool fusion = true);
    // A new screen of the kind after `apres` (-1: at the start); its number.
    int AjouteEcran(int apres);
    int DupliqueEcran(int ecran);
    void SupprimeEcran(int ecran);
    void DeplaceEcran(int ecran, int vers);
    // A one-line summary for the list of screens.
    QString ResumeEcran(int ecran) const;

    // Members other than the two documents, by their names in the package.
    QStringList Medias() const { return m_medias.keys(); }
    QByteArray OctetsMedia(const QString &nom) const { return m_medias.value(nom); }
    // Copies a file into the package (name kept, made unique); the member's
    // name, or "" with `erreur` set.
    QString AjouteMedia(const QString &fichier, QString *erreur = nullptr);
    // Puts bytes under a member name (an RTF document written in the editor).
    void EcritMedia(const QString &nom, const QByteArray &octets);

    // The documents as they would be saved.
    QByteArray OctetsExercice() const;
    QByteArray OctetsMeta() const;
    // The package's members and their bytes, as they would be saved.
    QMap<QString, QByteArray> Membres() const;
    // The same package from screen `depuis` on (the screens before it left
    // out): what the preview plays.
    QMap<QString, QByteArray> MembresDepuis(int depuis) const;

    // The kinds' own check of the package as it stands.
    QList<ProblemeAtelier> Verifie() const;

    // Automatic save: the file beside the package, written a short while
    // after each change, removed by a save.
    static QString Fn_CheminSauvegardeAuto(const QString &chemin);
    // An automatic save newer than the package waits to be taken up.
    static bool Fn_SauvegardeAutoEnAttente(const QString &chemin);
    void DefinitDelaiSauvegardeAuto(int ms) { m_minuterie.setInterval(ms); }
    // Forgets the automatic save (the teacher leaves without saving).
    void AbandonneSauvegardeAuto();

signals:
    // Any change of the content (typing, undo, redo, opening).
    void Change_();
    // Screens added, removed or moved.
    void EcransChanges();
    void SauvegardeAutoEcrite();

private:
    struct Etat {
        QDomDocument exercice, meta;
        QMap<QString, QByteArray> medias;
    };
    friend class ModifPaquet;
    Etat copie() const;
    void retablit(const Etat &e);
    // Records the change made since `avant` on the undo stack; changes with
    // the same non-empty `cle` in a row make one step.
    void consigne(const Etat &avant, const QString &libelle, const QString &cle = {});
    QDomElement liste() const;
    QDomElement ecran(int n) const;
    QDomElement groupeMeta(const QString &groupe, bool cree);
    QDomElement nouvelEcran() const;
    void changeTexte(QDomElement parent, const QString &element, const QString &valeur);
    void sauveAuto();

    QDomDocument m_exercice, m_meta;
    QMap<QString, QByteArray> m_medias;
    // The documents as read, for an unchanged save (same bytes).
    QByteArray m_lusExercice, m_lusMeta;
    QByteArray m_formeLueExercice, m_formeLueMeta;
    bool m_aMeta = true;
    QString m_nomExercice, m_nomMeta; // the documents' names in the package
    QString m_genre, m_chemin;
    bool m_modifieHorsPile = false;
    QUndoStack m_pile;
    QTimer m_minuterie;
};

// A document tree written as the suite writes its XML: ISO-8859-1, characters
// past Latin-1 as references, elements holding elements indented.
QByteArray Fn_EcritDocument(const QDomDocument &doc);

// Writes members into a ZIP package at `cible` (beside it, then renamed over
// it). "" or the French reason.
QString Fn_EcritPaquetZip(const QMap<QString, QByteArray> &membres, const QString &cible);
