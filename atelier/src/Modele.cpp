/*
 * Keeps an exercise package open for editing: a ZIP is unpacked into named members, its exercise
 * and description documents are parsed into DOM trees, and the remaining members are kept as media
 * bytes. Each edit changes the trees in place and then pushes an undo command that holds whole
 * snapshots from before and after the edit. Saving writes every member back through a temporary
 * folder. A document is re-serialised in a fixed Latin-1, CRLF, two-space form, but its bytes as
 * read are returned while it is unchanged. A single-shot timer writes an autosave copy beside the
 * package after edits, and Verifie runs the package tool's check and ties each finding to a screen
 * and a field.
 */
#include "atelier/src/Modele.h"
#include "atelier/src/Champs.h"
#include "common/core/FicGestion.h"
#include "exercises/Genres.h"
#include "common/core/LectureXml.h"
#include "common/core/Nombres.h"
#include "common/core/XmlLatin1.h"
#include "common/core/Zip.h"
// The package tool's check and writer, and the modules' reading of a package
// (both headers are named Paquet.h: named by their folder).
#include "exercise_shell/core/Paquet.h"
#include "tools/src/Paquet.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUndoCommand>

namespace
{
// Lookups compare these names without letter case, so the names actually found in a package are
// kept separately in m_nomExercice and m_nomMeta.
const QString kExercice = QStringLiteral("Lx_Exercice.xml");
const QString kMeta = QStringLiteral("Meta.xml");

// Starts a new line with CRLF and two spaces per level, so level 3 gives CRLF followed by six
// spaces.
void indente(QByteArray &o, int niveau)
{
    o += "\r\n";
    o += QByteArray(2 * qsizetype(niveau), ' ');
}

// Writes one node and its subtree, passing names, attribute values and text through
// Fn_EchappeXmlLatin1. Attributes are written in the order the DOM map gives them.
void ecritNoeud(QByteArray &o, const QDomNode &n, int niveau)
{
    if (n.isElement()) {
        const QDomElement e = n.toElement();
        o += '<' + Fn_EchappeXmlLatin1(e.tagName());
        const QDomNamedNodeMap attributs = e.attributes();
        for (int i = 0; i < attributs.count(); ++i) {
            const QDomAttr a = attributs.item(i).toAttr();
            o += ' ' + Fn_EchappeXmlLatin1(a.name()) + "=\"" + Fn_EchappeXmlLatin1(a.value()) + '"';
        }
        o += '>';
        const QDomNodeList enfants = e.childNodes();
        // Children are put on indented lines only when there is at least one child and every child
        // is an element or a comment. Any text child, even whitespace, keeps the content inline,
        // so indentation never adds characters to a field's text. For example, <Ecran> children
        // each get their own line, while <Texte.Consigne>abc</Texte.Consigne> stays on one line.
        bool elementsSeuls = !enfants.isEmpty();
        for (int i = 0; i < enfants.size(); ++i)
            if (!enfants.at(i).isElement() && !enfants.at(i).isComment()) elementsSeuls = false;
        for (int i = 0; i < enfants.size(); ++i) {
            if (elementsSeuls) indente(o, niveau + 1);
            ecritNoeud(o, enfants.at(i), niveau + 1);
        }
        if (elementsSeuls) indente(o, niveau);
        // An element with no children is written as an open and close pair, never in self-closing
        // form.
        o += "</" + Fn_EchappeXmlLatin1(e.tagName()) + '>';
    } else if (n.isText() || n.isCDATASection()) {
        // CDATA sections are written as escaped text, so their markers do not survive a rewrite.
        o += Fn_EchappeXmlLatin1(n.nodeValue());
    } else if (n.isComment()) {
        // "--" cannot stand in a comment
        o += "<!--" + Fn_EchappeXmlLatin1(n.nodeValue().replace(QStringLiteral("--"), QStringLiteral("- -"))) + "-->";
    } else if (n.isProcessingInstruction()) {
        const QDomProcessingInstruction p = n.toProcessingInstruction();
        // The xml declaration is skipped because Fn_EcritDocument writes its own. Other
        // instructions keep their data as plain Latin-1, without escaping.
        if (p.target() != u"xml") o += "<?" + Fn_EchappeXmlLatin1(p.target()) + ' ' + p.data().toLatin1() + "?>";
    }
}

// The unpacked package: every regular file, by its name in the package.
QString litZip(const QString &chemin, QMap<QString, QByteArray> &membres)
{
    // Returns an error message, or an empty string once every member is in `membres`. Missing,
    // non-regular and symlinked paths are refused before anything is unpacked.
    const QFileInfo info(chemin);
    if (!info.exists()) return QStringLiteral("Le fichier « %1 » n'existe pas.").arg(chemin);
    if (!info.isFile() || info.isSymLink())
        return QStringLiteral("« %1 » n'est pas un fichier ordinaire : ce n'est pas un paquet.").arg(chemin);
    // The folder is made under Fn_DossierTemporaire when that is set, joined with no slash added,
    // or else under the system temp path. QTemporaryDir deletes it when the function returns.
    QTemporaryDir tampon(Fn_DossierTemporaire().isEmpty() ? QDir::tempPath() + QStringLiteral("/atelier-XXXXXX")
                                                          : Fn_DossierTemporaire() + QStringLiteral("atelier-XXXXXX"));
    if (!tampon.isValid()) return QStringLiteral("Impossible de créer un dossier temporaire pour lire le paquet.");
    ccZip z;
    z.Init(chemin);
    // The archive's own refusal is returned before any decompression is tried.
    QString refus = z.Fn_Refus();
    if (!refus.isEmpty()) return refus;
    const int code = z.Decompress(tampon.path());
    // A member reported as refused or not written stops the whole reading, even when the return
    // code is 0. The name after " : " is quoted in the message. These lines are checked before the
    // code, so such a package gets this message rather than the generic one.
    for (const QString &ligne : z.GetZipInfo().split(u'\n', Qt::SkipEmptyParts))
        if (ligne.startsWith(QStringLiteral("refusé : ")) || ligne.startsWith(QStringLiteral("non écrit : ")))
            return QStringLiteral("Le paquet contient « %1 », qui ne peut pas être décompressé sans danger : "
                                  "il ne peut pas être ouvert.")
                .arg(ligne.section(QStringLiteral(" : "), 1));
    if (code != 0) return QStringLiteral("Le paquet « %1 » n'a pas pu être lu (ZIP endommagé ?).").arg(chemin);
    const QDir racine(tampon.path());
    // Walks every regular file, including hidden and system ones, in all subfolders. Keys are
    // paths relative to the temporary root, for example "images/a.png". Symlinks are skipped.
    QDirIterator it(tampon.path(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        if (fi.isSymLink() || !fi.isFile()) continue;
        QFile f(fi.filePath());
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("Impossible de lire « %1 » du paquet.").arg(fi.fileName());
        membres.insert(racine.relativeFilePath(fi.filePath()), f.readAll());
    }
    return {};
}

// Lays the members out as files in a temporary folder, then asks Fn_EcritZipPaquet to build
// `cible` from that folder and the list of keys. Each name is checked by Fn_NomMembreSur before
// anything is written under it, and mkpath creates any subfolder a key needs. A short write counts
// as a failure.
QString ecritZipDans(const QMap<QString, QByteArray> &membres, const QString &cible)
{
    const QString temporaire = Fn_DossierTemporaire();
    QTemporaryDir dossier(temporaire.isEmpty() ? QDir::tempPath() + QStringLiteral("/atelier-XXXXXX")
                                               : temporaire + QStringLiteral("atelier-XXXXXX"));
    if (!dossier.isValid()) return QStringLiteral("Impossible de créer un dossier temporaire pour écrire le paquet.");
    const QDir racine(dossier.path());
    for (auto it = membres.cbegin(); it != membres.cend(); ++it) {
        if (!Fn_NomMembreSur(it.key()))
            return QStringLiteral("Nom de fichier refusé dans le paquet : « %1 ».").arg(it.key());
        const QString chemin = racine.filePath(it.key());
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size())
            return QStringLiteral("Impossible d'écrire « %1 » (disque plein ?).").arg(it.key());
    }
    return Fn_EcritZipPaquet(dossier.path(), membres.keys(), cible);
}

// QDomDocument copies share one tree, so snapshots must be deep clones. Otherwise a later edit
// would also change the snapshot.
QDomDocument cloneDocument(const QDomDocument &d) { return d.cloneNode(true).toDocument(); }

// Parses a fixed literal, and Fn_ChargeXml's result is not checked.
QDomDocument documentVide(const char *xml)
{
    QDomDocument d;
    Fn_ChargeXml(QByteArray(xml), d);
    return d;
}

// The last child of that name (the modules keep the last value read).
QDomElement dernier(const QDomElement &parent, const QString &nom, Qt::CaseSensitivity casse = Qt::CaseSensitive)
{
    // Goes through every direct child and keeps overwriting `trouve`, so <A>1</A><A>2</A> gives
    // the second one. The result is a null element when nothing matches. `casse` lets description
    // lookups ignore letter case.
    QDomElement trouve;
    for (QDomElement c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (c.tagName().compare(nom, casse) == 0) trouve = c;
    return trouve;
}
} // namespace

QString Fn_EcritPaquetZip(const QMap<QString, QByteArray> &membres, const QString &cible)
{
    return ecritZipDans(membres, cible);
}

// Always starts with its own Latin-1 declaration and puts each top-level node on its own CRLF
// line, ending with CRLF. The same tree always gives the same bytes. OctetsExercice and OctetsMeta
// rely on this to tell whether a document has changed since it was read.
QByteArray Fn_EcritDocument(const QDomDocument &doc)
{
    QByteArray o("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    const QDomNodeList enfants = doc.childNodes();
    for (int i = 0; i < enfants.size(); ++i) {
        const QDomNode n = enfants.at(i);
        if (n.isProcessingInstruction() && n.toProcessingInstruction().target() == u"xml") continue;
        o += "\r\n";
        ecritNoeud(o, n, 0);
    }
    o += "\r\n";
    return o;
}

// Undo step holding the package's full state from before and after one edit.
class ModifPaquet : public QUndoCommand
{
public:
    ModifPaquet(PaquetAtelier *p, PaquetAtelier::Etat avant, PaquetAtelier::Etat apres, const QString &libelle,
                const QString &cle)
        : QUndoCommand(libelle), m_p(p), m_avant(std::move(avant)), m_apres(std::move(apres)), m_cle(cle)
    {
    }
    void undo() override { m_p->retablit(m_avant); }
    void redo() override
    {
        // QUndoStack::push calls redo at once, but the caller has already applied the edit, so
        // only that first call is skipped. Later redos restore m_apres.
        if (m_premier)
            m_premier = false; // already done when it was recorded
        else
            m_p->retablit(m_apres);
    }
    // Commands with a key share id 1, so the stack offers the next one to mergeWith. An empty key
    // gives -1, and such a command is never merged.
    int id() const override { return m_cle.isEmpty() ? -1 : 1; }
    // The stack only offers commands with the same id, and every one of those is a ModifPaquet, so
    // the cast holds. With an equal key, this step keeps its own m_avant and takes the newer
    // m_apres, so a run of typing in one field undoes in one step. "2:Texte.Consigne" and
    // "3:Texte.Consigne" are not merged.
    bool mergeWith(const QUndoCommand *autre) override
    {
        const auto *m = static_cast<const ModifPaquet *>(autre);
        if (m->m_cle != m_cle) return false;
        m_apres = m->m_apres;
        return true;
    }

private:
    PaquetAtelier *m_p;
    PaquetAtelier::Etat m_avant, m_apres;
    QString m_cle;
    bool m_premier = true;
};

// Each consigne and retablit restarts the single-shot timer, so the autosave runs 1.5 s after the
// last edit in a burst. cleanChanged is passed on as Change_, so listeners learn when the package
// becomes modified or saved again.
PaquetAtelier::PaquetAtelier(QObject *parent) : QObject(parent)
{
    m_minuterie.setSingleShot(true);
    m_minuterie.setInterval(1500);
    connect(&m_minuterie, &QTimer::timeout, this, &PaquetAtelier::sauveAuto);
    connect(&m_pile, &QUndoStack::cleanChanged, this, [this] { emit Change_(); });
}

// Reads the whole package just to guess its kind. The result is empty on any read error or when
// there is no exercise document.
QString PaquetAtelier::Fn_GenreDuPaquet(const QString &chemin)
{
    QMap<QString, QByteArray> membres;
    if (!litZip(chemin, membres).isEmpty()) return {};
    for (auto it = membres.cbegin(); it != membres.cend(); ++it)
        if (it.key().compare(kExercice, Qt::CaseInsensitive) == 0) return Fn_DevineGenre(it.value());
    return {};
}

// With `depuisSauvegardeAuto`, the content comes from the autosave file, but m_chemin is still set
// to `chemin`, so later saves go to the package itself. Every check returns before the first
// member is assigned, so a failed opening leaves the current package untouched.
QString PaquetAtelier::Ouvre(const QString &chemin, const QString &genre, bool depuisSauvegardeAuto)
{
    QMap<QString, QByteArray> membres;
    const QString source = depuisSauvegardeAuto ? Fn_CheminSauvegardeAuto(chemin) : chemin;
    QString erreur = litZip(source, membres);
    if (!erreur.isEmpty()) return erreur;
    // The two documents at the package's root, whatever their letter case.
    QString nomExercice, nomMeta;
    // When several members match one name in different letter cases, the last one in the map's key
    // order wins. The others stay among the media.
    for (auto it = membres.cbegin(); it != membres.cend(); ++it) {
        if (it.key().compare(kExercice, Qt::CaseInsensitive) == 0) nomExercice = it.key();
        if (it.key().compare(kMeta, Qt::CaseInsensitive) == 0) nomMeta = it.key();
    }
    if (nomExercice.isEmpty())
        return QStringLiteral("Le paquet ne contient pas « Lx_Exercice.xml » : ce n'est pas un exercice.");
    // take removes both documents, so what remains in `membres` becomes the media.
    const QByteArray octetsExercice = membres.take(nomExercice);
    const QByteArray octetsMeta = nomMeta.isEmpty() ? QByteArray() : membres.take(nomMeta);
    for (const auto &[nom, octets] : {std::pair{kExercice, octetsExercice}, std::pair{kMeta, octetsMeta}}) {
        QString refus = Fn_RefusDocument(octets, nom);
        if (!refus.isEmpty()) return refus;
    }
    QDomDocument exercice, meta;
    QString message;
    int ligne = 0, colonne = 0;
    if (!Fn_ChargeXml(octetsExercice, exercice, &message, &ligne, &colonne))
        return QStringLiteral("Lx_Exercice.xml n'est pas un document XML valide : %1 (ligne %2, colonne %3). "
                              "Corrigez-le avec un éditeur de texte.")
            .arg(message)
            .arg(ligne)
            .arg(colonne);
    if (exercice.documentElement().tagName() != u"Exercice")
        return QStringLiteral("Lx_Exercice.xml : l'élément racine est « %1 » au lieu de « Exercice ».")
            .arg(exercice.documentElement().tagName());
    if (!nomMeta.isEmpty() && !Fn_ChargeXml(octetsMeta, meta, &message, &ligne, &colonne))
        return QStringLiteral("Meta.xml n'est pas un document XML valide : %1 (ligne %2, colonne %3). "
                              "Corrigez-le avec un éditeur de texte.")
            .arg(message)
            .arg(ligne)
            .arg(colonne);
    // A kind given by the caller overrides the guess. An empty label means the kind is unknown,
    // whichever way it was obtained.
    const QString g = genre.isEmpty() ? Fn_DevineGenre(octetsExercice) : genre;
    if (Fn_LibelleGenre(g).isEmpty())
        return QStringLiteral("Le genre de cet exercice ne se devine pas d'après ses écrans : choisissez-le.");

    // The bytes as read and their re-serialised form are kept so that an unchanged document is
    // saved byte for byte. From an autosave, the bytes are cleared, so the document is always
    // rewritten. The form is taken before Liste_Ecrans is added below, so a document that lacked
    // the list no longer matches and is written in the new form.
    m_lusExercice = depuisSauvegardeAuto ? QByteArray() : octetsExercice;
    m_formeLueExercice = Fn_EcritDocument(exercice);
    // Without a description, an empty skeleton stands in, and its recorded form lets Membres tell
    // whether any field has been filled since.
    m_aMeta = !nomMeta.isEmpty();
    if (!m_aMeta)
        meta =
            documentVide("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Lexorama><rdf:RDF/><Exe/><Vie/></Lexorama>");
    m_lusMeta = depuisSauvegardeAuto ? QByteArray() : octetsMeta;
    m_formeLueMeta = Fn_EcritDocument(meta);
    if (exercice.documentElement().firstChildElement(QStringLiteral("Liste_Ecrans")).isNull())
        exercice.documentElement().appendChild(exercice.createElement(QStringLiteral("Liste_Ecrans")));
    m_exercice = exercice;
    m_meta = meta;
    m_medias = membres;
    m_nomExercice = nomExercice;
    // A package without a description gets one under the standard name.
    m_nomMeta = nomMeta.isEmpty() ? kMeta : nomMeta;
    m_genre = g;
    m_chemin = chemin;
    // m_modifieHorsPile marks changes the undo stack does not hold. It is set when the content
    // came from an autosave.
    m_pile.clear();
    m_modifieHorsPile = depuisSauvegardeAuto;
    emit EcransChanges();
    emit Change_();
    return {};
}

// m_genre is set before nouvelEcran, which reads it to add the kind's own fields. The new package
// has three default parameters, one screen and an empty element for each description field in its
// group. It is saved at once, and Enregistre's error is returned.
QString PaquetAtelier::Nouveau(const QString &genre, const QString &chemin)
{
    if (Fn_LibelleGenre(genre).isEmpty()) return QStringLiteral("Genre d'exercice inconnu « %1 ».").arg(genre);
    m_genre = genre;
    m_exercice = documentVide("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Exercice><Parametres>"
                              "<Flag.OrdreAleatoire>0</Flag.OrdreAleatoire><Flag.Evaluation>0</Flag.Evaluation>"
                              "<Flag.PasserEcran>1</Flag.PasserEcran></Parametres><Liste_Ecrans/></Exercice>");
    m_exercice.documentElement().firstChildElement(QStringLiteral("Liste_Ecrans")).appendChild(nouvelEcran());
    m_meta = documentVide("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Lexorama><rdf:RDF/><Exe/><Vie/></Lexorama>");
    for (const ChampMeta &c : Fn_ChampsMeta())
        groupeMeta(c.groupe, true).appendChild(m_meta.createElement(c.element));
    m_aMeta = true;
    m_nomExercice = kExercice;
    m_nomMeta = kMeta;
    m_lusExercice.clear();
    m_lusMeta.clear();
    m_medias.clear();
    m_pile.clear();
    m_modifieHorsPile = false;
    m_chemin = chemin;
    emit EcransChanges();
    emit Change_();
    return Enregistre(chemin);
}

// An empty `chemin` means the current path. When the write fails, nothing else changes. On
// success, the autosave beside an old path and the one beside the new path are both removed, and
// the timer is stopped. The read forms are reset to what was just written, and the stack is marked
// clean.
QString PaquetAtelier::Enregistre(const QString &chemin)
{
    const QString cible = chemin.isEmpty() ? m_chemin : chemin;
    if (cible.isEmpty()) return QStringLiteral("Aucun nom de fichier pour ce paquet.");
    QString erreur = Fn_EcritPaquetZip(Membres(), cible);
    if (!erreur.isEmpty()) return erreur;
    if (!m_chemin.isEmpty() && m_chemin != cible) QFile::remove(Fn_CheminSauvegardeAuto(m_chemin));
    m_chemin = cible;
    QFile::remove(Fn_CheminSauvegardeAuto(cible));
    m_minuterie.stop();
    m_lusExercice = OctetsExercice();
    m_formeLueExercice = Fn_EcritDocument(m_exercice);
    // Membres holds no description when a package without one never got a field filled, so
    // m_lusMeta stays empty in that case.
    m_lusMeta = Membres().value(m_nomMeta);
    m_formeLueMeta = Fn_EcritDocument(m_meta);
    m_modifieHorsPile = false;
    m_pile.setClean();
    emit Change_();
    return {};
}

// A file read with LF line ends returns its original bytes while the tree still serialises to the
// recorded form. After one field is edited, the whole document is written in the CRLF form.
QByteArray PaquetAtelier::OctetsExercice() const
{
    const QByteArray f = Fn_EcritDocument(m_exercice);
    return !m_lusExercice.isEmpty() && f == m_formeLueExercice ? m_lusExercice : f;
}

QByteArray PaquetAtelier::OctetsMeta() const
{
    const QByteArray f = Fn_EcritDocument(m_meta);
    return !m_lusMeta.isEmpty() && f == m_formeLueMeta ? m_lusMeta : f;
}

// Media come first, then the exercise document. The description goes in when the package had one,
// or when it now differs from the empty skeleton recorded at opening.
QMap<QString, QByteArray> PaquetAtelier::Membres() const
{
    QMap<QString, QByteArray> m = m_medias;
    m.insert(m_nomExercice, OctetsExercice());
    // A package read without a description gets one once a field is filled.
    if (m_aMeta || Fn_EcritDocument(m_meta) != m_formeLueMeta) m.insert(m_nomMeta, OctetsMeta());
    return m;
}

// Works on a clone, so the model stays untouched. With depuis = 2 and five screens, the screens at
// 0-based indexes 2 to 4 remain. The loop stops early if there are fewer screens than that.
QMap<QString, QByteArray> PaquetAtelier::MembresDepuis(int depuis) const
{
    QMap<QString, QByteArray> m = Membres();
    if (depuis <= 0) return m;
    QDomDocument d = cloneDocument(m_exercice);
    QDomElement l = d.documentElement().firstChildElement(QStringLiteral("Liste_Ecrans"));
    for (int i = 0; i < depuis && !l.firstChildElement(QStringLiteral("Ecran")).isNull(); ++i)
        l.removeChild(l.firstChildElement(QStringLiteral("Ecran")));
    m.insert(m_nomExercice, Fn_EcritDocument(d));
    return m;
}

PaquetAtelier::Etat PaquetAtelier::copie() const
{
    return {cloneDocument(m_exercice), cloneDocument(m_meta), m_medias};
}

// Called by undo and redo. It restores clones, so the stored snapshot is never edited afterwards.
// It also restarts the autosave timer and announces that the screens and the package have changed.
void PaquetAtelier::retablit(const Etat &e)
{
    m_exercice = cloneDocument(e.exercice);
    m_meta = cloneDocument(e.meta);
    m_medias = e.medias;
    m_minuterie.start();
    emit EcransChanges();
    emit Change_();
}

// The caller takes `avant`, changes the tree, and only then calls this, so copie() here captures
// the state after the edit.
void PaquetAtelier::consigne(const Etat &avant, const QString &libelle, const QString &cle)
{
    m_pile.push(new ModifPaquet(this, avant, copie(), libelle, cle));
    m_minuterie.start();
    emit Change_();
}

QDomElement PaquetAtelier::liste() const
{
    return m_exercice.documentElement().firstChildElement(QStringLiteral("Liste_Ecrans"));
}

// Counts only Ecran children from 0, skipping other elements. A negative or too large `n` gives a
// null element.
QDomElement PaquetAtelier::ecran(int n) const
{
    int i = 0;
    for (QDomElement e = liste().firstChildElement(QStringLiteral("Ecran")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Ecran")), ++i)
        if (i == n) return e;
    return {};
}

int PaquetAtelier::NbEcrans() const
{
    int n = 0;
    for (QDomElement e = liste().firstChildElement(QStringLiteral("Ecran")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Ecran")))
        ++n;
    return n;
}

// With `cree`, a missing group is appended under the description's root.
QDomElement PaquetAtelier::groupeMeta(const QString &groupe, bool cree)
{
    QDomElement g = m_meta.documentElement().firstChildElement(groupe);
    if (g.isNull() && cree) g = m_meta.documentElement().appendChild(m_meta.createElement(groupe)).toElement();
    return g;
}

// Only keys listed in Fn_ChampsMeta are read, and any other key gives an empty string. The element
// looked for is named by the key, in any letter case, and the last one in its group is used.
QString PaquetAtelier::ValeurMeta(const QString &cle) const
{
    for (const ChampMeta &c : Fn_ChampsMeta())
        if (c.cle == cle)
            return dernier(m_meta.documentElement().firstChildElement(c.groupe), cle, Qt::CaseInsensitive).text();
    return {};
}

// Replaces all content of the last matching child with one text node. An empty value leaves an
// empty element. A missing child is created under `element`.
void PaquetAtelier::changeTexte(QDomElement parent, const QString &element, const QString &valeur)
{
    QDomElement e = dernier(parent, element, Qt::CaseInsensitive);
    if (e.isNull()) e = parent.appendChild(parent.ownerDocument().createElement(element)).toElement();
    while (e.hasChildNodes())
        e.removeChild(e.firstChild());
    if (!valeur.isEmpty()) e.appendChild(parent.ownerDocument().createTextNode(valeur));
}

// Unknown keys and unchanged values add no undo step. An existing tag keeps its letter case. The
// value is cut to Fn_LongueurChampMax, and the key "meta:"+cle merges successive edits of one
// field.
void PaquetAtelier::ChangeMeta(const QString &cle, const QString &valeur)
{
    for (const ChampMeta &c : Fn_ChampsMeta()) {
        if (c.cle != cle) continue;
        if (ValeurMeta(cle) == valeur) return;
        const Etat avant = copie();
        QDomElement g = groupeMeta(c.groupe, true);
        QDomElement e = dernier(g, cle, Qt::CaseInsensitive);
        changeTexte(g, e.isNull() ? c.element : e.tagName(), valeur.left(Fn_LongueurChampMax()));
        consigne(avant, QStringLiteral("Modifier « %1 »").arg(c.libelle), QStringLiteral("meta:") + cle);
        return;
    }
}

bool PaquetAtelier::Parametre(const QString &element) const
{
    const QDomElement p = m_exercice.documentElement().firstChildElement(QStringLiteral("Parametres"));
    return Fn_Flag(dernier(p, element).text());
}

// A missing Parametres element is created before Liste_Ecrans. Values are written as "1" or "0"
// with no merge key, so each toggle is its own undo step.
void PaquetAtelier::ChangeParametre(const QString &element, bool actif)
{
    if (Parametre(element) == actif) return;
    const Etat avant = copie();
    QDomElement p = m_exercice.documentElement().firstChildElement(QStringLiteral("Parametres"));
    if (p.isNull())
        p = m_exercice.documentElement()
                .insertBefore(m_exercice.createElement(QStringLiteral("Parametres")), liste())
                .toElement();
    QDomElement e = dernier(p, element);
    if (e.isNull()) e = p.appendChild(m_exercice.createElement(element)).toElement();
    while (e.hasChildNodes())
        e.removeChild(e.firstChild());
    e.appendChild(m_exercice.createTextNode(actif ? QStringLiteral("1") : QStringLiteral("0")));
    consigne(avant, QStringLiteral("Modifier les paramètres"));
}

// Empty when the screen or the element is missing, and the last element of that name is used.
QString PaquetAtelier::Valeur(int n, const QString &element) const { return dernier(ecran(n), element).text(); }

bool PaquetAtelier::EstExercice(int n) const { return Valeur(n, QStringLiteral("Data.TypePage")) == u"Exercice"; }

// Returns early without a change, and an absent element counts as equal to an empty value, so no
// empty element is created. With `fusion`, the key is for example "2:Texte.Consigne", so
// successive edits of screen 2's instruction merge into one step. The label comes from the kind's
// field table, or else from the element name.
void PaquetAtelier::Change(int n, const QString &element, const QString &valeur, bool fusion)
{
    QDomElement e = ecran(n);
    if (e.isNull() || Valeur(n, element) == valeur) return;
    if (dernier(e, element).isNull() && valeur.isEmpty()) return; // absent reads as empty
    const Etat avant = copie();
    QDomElement champ = dernier(e, element);
    if (champ.isNull()) champ = e.appendChild(m_exercice.createElement(element)).toElement();
    while (champ.hasChildNodes())
        champ.removeChild(champ.firstChild());
    if (!valeur.isEmpty()) champ.appendChild(m_exercice.createTextNode(valeur.left(Fn_LongueurChampMax())));
    const ChampEcran *c = Fn_ChampEcran(m_genre, element);
    consigne(avant, QStringLiteral("Modifier « %1 »").arg(c ? c->libelle : element),
             fusion ? QStringLiteral("%1:%2").arg(n).arg(element) : QString());
}

QDomElement PaquetAtelier::nouvelEcran() const
{
    // This copy shares m_exercice's tree, so the nodes belong to that document. The screen is
    // returned without being inserted, and the caller places it.
    QDomDocument d = m_exercice;
    QDomElement e = d.createElement(QStringLiteral("Ecran"));
    const auto ajoute = [&](const QString &nom, const QString &valeur) {
        QDomElement c = d.createElement(nom);
        if (!valeur.isEmpty()) c.appendChild(d.createTextNode(valeur));
        e.appendChild(c);
    };
    ajoute(QStringLiteral("Data.TypePage"), QStringLiteral("Exercice"));
    ajoute(QStringLiteral("Texte.Consigne"), {});
    ajoute(QStringLiteral("Flag.BilanComptabiliser"), QStringLiteral("1"));
    ajoute(QStringLiteral("Data.Police"), QStringLiteral("Arial"));
    ajoute(QStringLiteral("Data.Taille"), QStringLiteral("14"));
    // The fields that tell the package's kind, so that it is known at the next opening.
    if (const ::Genre *g = Fn_Genre(m_genre))
        for (const QString &champ : g->champsPropres)
            ajoute(champ, champ.startsWith(u"Flag.")          ? QStringLiteral("0")
                          : champ == u"Data.NombreCategories" ? QStringLiteral("2")
                                                              : QString());
    return e;
}

// `apres` is 0-based. A value that names no screen, such as -1, puts the new screen first. With
// three screens and apres = 1, the new screen goes after the second and 2 is returned. The result
// is -1 once kEcransMax screens exist.
int PaquetAtelier::AjouteEcran(int apres)
{
    if (NbEcrans() >= kEcransMax) return -1;
    const Etat avant = copie();
    QDomElement l = liste();
    const QDomElement ref = ecran(apres);
    QDomElement nouveau = nouvelEcran();
    if (ref.isNull())
        l.insertBefore(nouveau, l.firstChildElement(QStringLiteral("Ecran")));
    else
        l.insertAfter(nouveau, ref);
    consigne(avant, QStringLiteral("Ajouter un écran"));
    emit EcransChanges();
    return ref.isNull() ? 0 : apres + 1;
}

// The deep clone goes just after the original, and its index n + 1 is returned.
int PaquetAtelier::DupliqueEcran(int n)
{
    const QDomElement e = ecran(n);
    if (e.isNull() || NbEcrans() >= kEcransMax) return -1;
    const Etat avant = copie();
    liste().insertAfter(e.cloneNode(true), e);
    consigne(avant, QStringLiteral("Dupliquer l'écran %1").arg(n + 1));
    emit EcransChanges();
    return n + 1;
}

void PaquetAtelier::SupprimeEcran(int n)
{
    const QDomElement e = ecran(n);
    if (e.isNull()) return;
    const Etat avant = copie();
    liste().removeChild(e);
    consigne(avant, QStringLiteral("Supprimer l'écran %1").arg(n + 1));
    emit EcransChanges();
}

// `ref` is looked up after the removal, among the remaining screens. With A B C D, n = 0 and vers
// = 2 leave B C D, and A goes after C, giving B C A D. With n = 3 and vers = 1, D goes before B,
// giving A D B C. With n = 0 and vers = 3, ecran(3) is null and A is appended.
void PaquetAtelier::DeplaceEcran(int n, int vers)
{
    const int nb = NbEcrans();
    if (n < 0 || n >= nb || vers < 0 || vers >= nb || vers == n) return;
    const Etat avant = copie();
    QDomElement l = liste();
    QDomElement e = ecran(n);
    l.removeChild(e);
    const QDomElement ref = ecran(vers); // the screen now at the target place
    if (ref.isNull())
        l.appendChild(e);
    else if (vers > n)
        l.insertAfter(e, ecran(vers - 1));
    else
        l.insertBefore(e, ref);
    consigne(avant, QStringLiteral("Déplacer l'écran %1").arg(n + 1));
    emit EcransChanges();
}

// Gives, for example, "3. Exercice (compté) – Lisez…". The instruction's whitespace is collapsed,
// and an instruction longer than 50 characters becomes 49 characters plus an ellipsis.
QString PaquetAtelier::ResumeEcran(int n) const
{
    QString consigne = Valeur(n, QStringLiteral("Texte.Consigne")).simplified();
    if (consigne.size() > 50) consigne = consigne.left(49) + QChar(0x2026);
    const bool exercice = EstExercice(n);
    QString s =
        QStringLiteral("%1. %2").arg(n + 1).arg(exercice ? QStringLiteral("Exercice") : QStringLiteral("Explication"));
    if (exercice && Fn_Flag(Valeur(n, QStringLiteral("Flag.BilanComptabiliser")))) s += QStringLiteral(" (compté)");
    if (!consigne.isEmpty()) s += QStringLiteral(" – ") + consigne;
    return s;
}

// Returns the member name, or an empty string after setting *erreur when `erreur` is not null. The
// size limit is reported in whole Mo by integer division. A file named like one of the two
// documents gets the prefix "media-".
QString PaquetAtelier::AjouteMedia(const QString &fichier, QString *erreur)
{
    QFile f(fichier);
    const QFileInfo info(fichier);
    const auto echec = [erreur](const QString &m) {
        if (erreur) *erreur = m;
        return QString();
    };
    if (!info.isFile()) return echec(QStringLiteral("« %1 » n'est pas un fichier.").arg(fichier));
    if (info.size() > LimitesZip().membreMax)
        return echec(QStringLiteral("« %1 » dépasse %2 Mo : un paquet ne peut pas le contenir.")
                         .arg(info.fileName())
                         .arg(LimitesZip().membreMax / (1024LL * 1024)));
    if (!f.open(QIODevice::ReadOnly)) return echec(QStringLiteral("Impossible de lire « %1 ».").arg(fichier));
    const QByteArray octets = f.readAll();
    QString nom = info.fileName();
    if (nom.compare(kExercice, Qt::CaseInsensitive) == 0 || nom.compare(kMeta, Qt::CaseInsensitive) == 0)
        nom = QStringLiteral("media-") + nom;
    // The same file already there is taken again; another one of that name gets a number.
    const QString base = info.completeBaseName(), suffixe = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // If photo.png already holds other bytes, the name tried next is photo-2.png, then
    // photo-3.png, and so on. A name already holding the same bytes is reused with no undo step.
    for (int i = 2; m_medias.contains(nom) && m_medias.value(nom) != octets; ++i)
        nom = QStringLiteral("%1-%2%3").arg(base).arg(i).arg(suffixe);
    if (!Fn_NomMembreSur(nom)) return echec(QStringLiteral("Nom de fichier refusé : « %1 ».").arg(nom));
    if (!m_medias.contains(nom)) {
        const Etat avant = copie();
        m_medias.insert(nom, octets);
        consigne(avant, QStringLiteral("Ajouter « %1 »").arg(nom));
    }
    return nom;
}

// Adds or replaces a member's bytes, each write as its own undo step. A refused name or identical
// bytes change nothing.
void PaquetAtelier::EcritMedia(const QString &nom, const QByteArray &octets)
{
    if (!Fn_NomMembreSur(nom) || m_medias.value(nom) == octets) return;
    const Etat avant = copie();
    m_medias.insert(nom, octets);
    consigne(avant, QStringLiteral("Écrire « %1 »").arg(nom));
}

// Checks the current members, passing the documents under their standard names. Each finding gets
// the screen number from an "Ecran N : " prefix, or 0 when there is none. Its element is the known
// name that occurs earliest in the message, and at the same position the longer name wins. A
// finding about a screen that names no field points to the kind's main field.
QList<ProblemeAtelier> PaquetAtelier::Verifie() const
{
    ContenuPaquet contenu;
    const QMap<QString, QByteArray> membres = Membres();
    contenu.membres = membres.keys();
    contenu.documents.insert(kExercice, membres.value(m_nomExercice));
    if (membres.contains(m_nomMeta)) contenu.documents.insert(kMeta, membres.value(m_nomMeta));
    QList<ProblemeAtelier> l;
    static const QRegularExpression reEcran(QStringLiteral("^Ecran (\\d+) : "));
    QStringList elements;
    for (const ChampEcran &c : Fn_ChampsEcran(m_genre))
        elements << c.element;
    for (const ChampMeta &c : Fn_ChampsMeta())
        elements << c.cle;
    for (const ParametreExercice &p : Fn_ParametresExercice())
        elements << p.element;
    for (const Constat &k : Fn_VerifiePaquet(contenu, m_genre)) {
        ProblemeAtelier p{k, 0, {}};
        const QRegularExpressionMatch m = reEcran.match(k.message);
        if (m.hasMatch()) p.ecran = m.captured(1).toInt();
        // The field first named in the message (the longest name at a place).
        qsizetype mieux = -1;
        for (const QString &e : elements) {
            const qsizetype i = k.message.indexOf(e);
            if (i >= 0 && (mieux < 0 || i < mieux || (i == mieux && e.size() > p.element.size()))) {
                mieux = i;
                p.element = e;
            }
        }
        if (p.ecran > 0 && p.element.isEmpty()) p.element = Fn_ChampPrincipal(m_genre);
        l << p;
    }
    return l;
}

// "a.zip" gives "a.zip.autosave".
QString PaquetAtelier::Fn_CheminSauvegardeAuto(const QString &chemin) { return chemin + QStringLiteral(".autosave"); }

// Pending when the autosave file exists and the package is missing or not newer than it.
bool PaquetAtelier::Fn_SauvegardeAutoEnAttente(const QString &chemin)
{
    const QFileInfo a(Fn_CheminSauvegardeAuto(chemin)), p(chemin);
    return a.isFile() && (!p.exists() || a.lastModified() >= p.lastModified());
}

void PaquetAtelier::AbandonneSauvegardeAuto()
{
    m_minuterie.stop();
    if (!m_chemin.isEmpty()) QFile::remove(Fn_CheminSauvegardeAuto(m_chemin));
}

// Runs when the timer fires. When the package is no longer modified, for example after undoing
// back to the saved state, the autosave file is deleted instead. SauvegardeAutoEcrite is emitted
// only after a successful write.
void PaquetAtelier::sauveAuto()
{
    if (m_chemin.isEmpty()) return;
    if (!Modifie()) {
        QFile::remove(Fn_CheminSauvegardeAuto(m_chemin));
        return;
    }
    if (Fn_EcritPaquetZip(Membres(), Fn_CheminSauvegardeAuto(m_chemin)).isEmpty()) emit SauvegardeAutoEcrite();
}

#include "moc_Modele.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
