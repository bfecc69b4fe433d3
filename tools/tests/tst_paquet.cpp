// Package checker and builder: small packages written in a temporary folder.
#include "tools/src/Paquet.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

using Fichiers = QMap<QString, QByteArray>;
// Registers the file map so QTest columns can carry it.
Q_DECLARE_METATYPE(Fichiers)
using Membres = QList<QPair<QString, QByteArray>>; // in archive order

namespace
{

// One screen from "Element=valeur" pairs; values are escaped.
QByteArray ecran(const QStringList &champs)
{
    // Splits each pair at its first '=' and escapes the value, so "Texte.Exercice=Le <chat>"
    // becomes <Texte.Exercice>Le &lt;chat&gt;</Texte.Exercice> and the reader gets the literal
    // text back. A pair with no '=' uses the whole text as both name and value, since left(-1) and
    // mid(0) return all of it.
    QByteArray x = "<Ecran>";
    for (const QString &c : champs) {
        const qsizetype egal = c.indexOf(u'=');
        const QString nom = c.left(egal);
        x += "<" + nom.toUtf8() + ">" + c.mid(egal + 1).toHtmlEscaped().toUtf8() + "</" + nom.toUtf8() + ">";
    }
    return x + "</Ecran>";
}

// By default the parameters hold only Flag.Evaluation set to 0; the screens are concatenated as
// given.
QByteArray exercice(const QList<QByteArray> &ecrans,
                    const QByteArray &parametres = "<Flag.Evaluation>0</Flag.Evaluation>")
{
    QByteArray x =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Exercice><Parametres>" + parametres + "</Parametres><Liste_Ecrans>";
    for (const QByteArray &e : ecrans)
        x += e;
    return x + "</Liste_Ecrans></Exercice>";
}

// Written in UTF-8 (this file's encoding), and so declared.
const QByteArray kMetaComplet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Lexorama><rdf:RDF><DC.Title>Titre</DC.Title>"
    "<DC.Identifier>EX-1</DC.Identifier><DC.Description>D</DC.Description></rdf:RDF><Exe><EXE.LIVRE>L</EXE.LIVRE>"
    "<EXE.TOME>T</EXE.TOME><EXE.CHAPITRE>C</EXE.CHAPITRE><EXE.SECTION>S</EXE.SECTION><EXE.NATURE>N</EXE.NATURE>"
    "<EXE.TITRE>T</EXE.TITRE><EXE.NIVEAUCLASSE>08.00 CE2</EXE.NIVEAUCLASSE></Exe><Vie><VIE.VERSION>100</VIE.VERSION>"
    "<VIE.ETAT>Publié</VIE.ETAT></Vie></Lexorama>";

// Marks a screen as an exercise page; screens without it are read under another page type.
const QString kPage = QStringLiteral("Data.TypePage=Exercice");

// Always sets Lx_Exercice.xml, replacing any given copy, and adds the complete Meta.xml only when
// the caller gave none, so a row replaces Meta.xml by passing its own.
Fichiers paquet(const QList<QByteArray> &ecrans, Fichiers autres = {})
{
    autres.insert(QStringLiteral("Lx_Exercice.xml"), exercice(ecrans));
    if (!autres.contains(QStringLiteral("Meta.xml"))) autres.insert(QStringLiteral("Meta.xml"), kMetaComplet);
    return autres;
}

// Creates parent folders for nested names such as "img/chat.gif". A failed open ends only this
// helper through QVERIFY, and the failure is recorded for the test.
void ecritDossier(const QString &racine, const Fichiers &fichiers)
{
    for (auto it = fichiers.cbegin(); it != fichiers.cend(); ++it) {
        const QString chemin = racine + u'/' + it.key();
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(it.value());
    }
}

// French spacing: text shown to pupils keeps « », ? ! : ; with their words.
bool espacesSecables(const QString &t)
{
    // Matches an ordinary space after «, before » or before ? ! : ; — the breakable spaces that
    // text shown to pupils must not have.
    static const QRegularExpression re(QStringLiteral("« | »| [?!:;]"));
    return t.contains(re);
}

// Joins only the errors, one per line; the result is empty when there is none.
QString erreurs(const QList<Constat> &l)
{
    QStringList m;
    for (const Constat &c : l)
        if (c.gravite == Constat::Erreur) m << c.message;
    return m.join(u'\n');
}

} // namespace

// Each slot writes its packages into a fresh QTemporaryDir, removed when the slot ends.
class TestPaquet : public QObject
{
    Q_OBJECT
private slots:
    void verification_data();
    void verification();
    void commentaires_data();
    void commentaires();
    void genreDevine_data();
    void genreDevine();
    void zipAllerRetour();
    void zipMembresDangereux();
    void zipHostile_data();
    void zipHostile();
    void commande();
    void fichiersSpeciaux();
    void formesDeChemin_data();
    void formesDeChemin();
    void exemplesLivres();
};

void TestPaquet::verification_data()
{
    // Each row gives the files of a package, the kind passed to the check (empty means guessed),
    // whether errors are expected, and a piece of text to find.
    QTest::addColumn<Fichiers>("fichiers");
    QTest::addColumn<QString>("genre");
    // Errors are what a module cannot run; what it runs is accepted, with a warning at most.
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QString>("attendu"); // part of the first error, or of a warning; empty: no error

    // A sound holes screen, reused by the rows about Meta.xml and the reading limits.
    const QByteArray trous = ecran({kPage, "Texte.Exercice=Le <chat> dort."});
    QTest::newRow("trous correct, image et consigne présentes")
        << paquet({ecran({kPage, "Texte.Exercice=Le <chat> dort.", "Data.ImageFichier=img/chat.gif",
                          "Data.ConsigneSonore.Fichier=consigne.wav", "Data.ConsigneSonore.VolumeGauche=80",
                          "Flag.Gras=-1"})},
                  {{"img/chat.gif", "GIF89a"}, {"consigne.wav", "RIFF"}})
        << "ExoTrous" << false << "";
    QTest::newRow("page d'explication seule")
        << paquet({ecran({"Data.TypePage=Explication", "Data.Explication.Fichier=a.rtf"})}, {{"a.rtf", "{\\rtf1}"}})
        << "ExoTrous" << false << "";
    // With no exercise document there is nothing to read, and the error names the missing
    // document.
    QTest::newRow("sans document d'exercice")
        << Fichiers{{"Meta.xml", kMetaComplet}} << "" << true << "Lx_Exercice.xml";
    QTest::newRow("XML mal formé") << Fichiers{{"Lx_Exercice.xml", "<Exercice><Liste_Ecrans></Exercice>"}} << "" << true
                                   << "pas un document XML valide";
    QTest::newRow("mauvaise racine") << Fichiers{{"Lx_Exercice.xml", "<Exo><Liste_Ecrans/></Exo>"}} << "" << true
                                     << "au lieu de « Exercice »";
    QTest::newRow("aucun écran") << paquet({}) << "ExoTrous" << true << "aucun écran";
    QTest::newRow("intrus dans Liste_Ecrans")
        << Fichiers{{"Lx_Exercice.xml", "<Exercice><Liste_Ecrans><Ecran/><Page/></Liste_Ecrans></Exercice>"}} << ""
        << true << "que des éléments « Ecran »";
    QTest::newRow("fichier nommé absent")
        << paquet({ecran({kPage, "Texte.Exercice=<a>", "Data.AideRTF.Fichier=aide.rtf"})}) << "ExoTrous" << false
        << "« aide.rtf » n'est pas dans le paquet";
    // A named file that is merely absent is a warning, but a path leaving the package is an error.
    QTest::newRow("chemin qui sort du paquet")
        << paquet({ecran({kPage, "Texte.Exercice=<a>", "Data.ImageFichier=../../etc/passwd"})}) << "ExoTrous" << true
        << "chemin relatif";
    QTest::newRow("drapeau qui n'est pas un nombre") << paquet({ecran({kPage, "Texte.Exercice=<a>", "Flag.Gras=oui"})})
                                                     << "ExoTrous" << false << "Flag.Gras vaut « oui »";
    QTest::newRow("volume hors limites") << paquet({ecran(
                                                {kPage, "Texte.Exercice=<a>", "Data.AideSonore.VolumeDroit=150"})})
                                         << "ExoTrous" << false << "de 0 à 100";
    QTest::newRow("trou non refermé") << paquet({ecran({kPage, "Texte.Exercice=Le <chat dort."})}) << "ExoTrous" << true
                                      << "jamais refermé";
    QTest::newRow("trou vide") << paquet({ecran({kPage, "Texte.Exercice=Le <  > dort."})}) << "ExoTrous" << false
                               << "pas de réponse";
    QTest::newRow("aucun trou") << paquet({ecran({kPage, "Texte.Exercice=Le chat dort."})}) << "ExoTrous" << true
                                << "aucun trou";
    QTest::newRow("surlignage : marques croisées")
        << paquet({ecran({kPage, "Texte.Exercice=Le <chat} dort.", "Texte.DelimiteurJaune=Noms"})}) << "ExoSurligne"
        << false << "ne correspondent pas";
    QTest::newRow("surlignage : couleur sans nom")
        << paquet({ecran({kPage, "Texte.Exercice=Le <chat> [dort].", "Texte.DelimiteurJaune=Noms"})}) << "ExoSurligne"
        << true << "Texte.DelimiteurBleu est vide";
    QTest::newRow("surlignage : pièges seulement")
        << paquet({ecran({kPage, "Texte.Exercice=(Le) chat.", "Texte.DelimiteurVert=Hors sélection"})}) << "ExoSurligne"
        << false << "aucun mot à surligner";
    QTest::newRow("QCM sans bonne réponse : rien à cocher")
        << paquet({ecran({kPage, "Texte.Question=Q ?", "Texte.Reponse1=a", "Texte.Reponse2=b"})}) << "ExoQCM" << false
        << "";
    QTest::newRow("QCM juste sur réponse vide : ligne non montrée")
        << paquet({ecran({kPage, "Texte.Question=Q ?", "Texte.Reponse1=a", "Texte.Reponse2=b", "Flag.ReponseVrai1=1",
                          "Flag.ReponseVrai4=1"})})
        << "ExoQCM" << false << "Flag.ReponseVrai4";
    QTest::newRow("transformation sans points")
        << paquet({ecran({kPage, "Flag.BilanComptabiliser=1", "Texte.ExerciceDepart=Le chat.",
                          "Texte.ExerciceExact=Les chats.", "Data.NbPoints=0"})})
        << "ExoTransforme" << false << "Data.NbPoints vaut 0";
    QTest::newRow("transformation : première réponse exacte vide")
        << paquet(
               {ecran({kPage, "Texte.ExerciceDepart=Le chat.", "Texte.ExerciceExact=|Les chats.", "Data.NbPoints=2"})})
        << "ExoTransforme" << false << "première réponse exacte est vide";
    QTest::newRow("association : cinq catégories")
        << paquet({ecran({kPage, "Data.NombreCategories=5"})}) << "ExoAssocie" << true << "2, 3 ou 4";
    QTest::newRow("association : catégorie vide")
        << paquet({ecran({kPage, "Data.NombreCategories=2", "Texte.Libelle1=Noms", "Texte.Table1=chat\nchien",
                          "Texte.Libelle2=Verbes"})})
        << "ExoAssocie" << false << "Texte.Table2";
    QTest::newRow("association : libellé vide")
        << paquet({ecran({kPage, "Data.NombreCategories=2", "Texte.Libelle1=", "Texte.Table1=chat\nchien",
                          "Texte.Libelle2=Verbes", "Texte.Table2=dort"})})
        << "ExoAssocie" << false << "";
    QTest::newRow("soulignement sans mot à marquer") << paquet({ecran({kPage, "Texte.Exercice=Le [chat] {dort}."})})
                                                     << "ExoSouligne" << false << "aucun mot à marquer";
    QTest::newRow("désordre : un seul morceau") << paquet({ecran({kPage, "Texte.Exercice=Le chat dort./"})})
                                                << "ExoDesordrePhrase" << false << "un seul morceau";
    QTest::newRow("désordre : morceaux vides ou d'un espace")
        << paquet({ecran({kPage, "Texte.Exercice=Il/ /court//./"})}) << "ExoDesordrePhrase" << false
        << "morceau 4 est vide";
    QTest::newRow("désordre : 100 étiquettes")
        << paquet({ecran({kPage, "Texte.Exercice=" + QString(QStringLiteral("m/")).repeated(90),
                          "Texte.Intrus=" + QString(QStringLiteral("i/")).repeated(10)})})
        << "ExoDesordrePhrase" << false << "";
    QTest::newRow("désordre : 101 étiquettes")
        << paquet({ecran({kPage, "Texte.Exercice=" + QString(QStringLiteral("m/")).repeated(91),
                          "Texte.Intrus=" + QString(QStringLiteral("i/")).repeated(10)})})
        << "ExoDesordrePhrase" << true << "101 morceaux et intrus";
    QTest::newRow("relier : ligne sans barre")
        << paquet({ecran({kPage, "Texte.Exercice=Le chat|dort.\nLe chien aboie."})}) << "ExoRelieTexte" << false
        << "« Le chien aboie. » : « | » manque";
    QTest::newRow("Meta : version qui n'est pas un nombre")
        << paquet({trous}, {{"Meta.xml", QByteArray(kMetaComplet).replace("<VIE.VERSION>100", "<VIE.VERSION>v1")}})
        << "ExoTrous" << false << "VIE.VERSION";
    QTest::newRow("Meta : racine fausse")
        << paquet({trous}, {{"Meta.xml", "<Meta/>"}}) << "ExoTrous" << false << "au lieu de « Lexorama »";
    // A kind missing from the table of kinds is refused even on a sound screen.
    QTest::newRow("genre inconnu") << paquet({trous}) << "ExoDevinette" << true << "Genre d'exercice inconnu";
    // The limits of the modules' reading, refused the same way.
    QTest::newRow("texte trop long")
        << paquet({ecran({kPage, "Texte.Exercice=" + QString(QStringLiteral("Le <chat> dort. ")).repeated(12501)})})
        << "ExoTrous" << true << "« Texte.Exercice » (ligne 1) dépasse 200000 caractères";
    // 12000 copies of the 16-character sentence give 192000 characters, under the 200000 limit;
    // the previous row's 12501 copies give 200016, one sentence over.
    QTest::newRow("texte long mais permis")
        << paquet({ecran({kPage, "Texte.Exercice=" + QString(QStringLiteral("Le <chat> dort. ")).repeated(12000)})})
        << "ExoTrous" << false << "";
    // 1001 screens, one past the limit of 1000.
    QList<QByteArray> beaucoup;
    for (int i = 0; i < 1001; ++i)
        beaucoup << trous;
    QTest::newRow("trop d'écrans") << paquet(beaucoup) << "ExoTrous" << true << "plus de 1000 écrans";
    // 200001 characters in a Meta field go past the 200000 limit; this makes the check refuse the
    // package.
    QTest::newRow("Meta : champ trop long")
        << paquet(
               {trous},
               {{"Meta.xml",
                 QByteArray(kMetaComplet).replace("<DC.Description>D", "<DC.Description>" + QByteArray(200001, 'd'))}})
        << "ExoTrous" << true << "« DC.Description »";
    // Encodings: what the document declares against its bytes.
    QTest::newRow("Meta : UTF-8 déclaré ISO-8859-1")
        << paquet({trous}, {{"Meta.xml", QByteArray(kMetaComplet).replace("UTF-8", "ISO-8859-1")}}) << "ExoTrous"
        << false
        << "Meta.xml : le document se déclare « ISO-8859-1 » mais ses lettres accentuées sont écrites en UTF-8";
    // Drops the XML declaration and writes the accented letter as its single Latin-1 byte.
    QTest::newRow("Meta : Latin-1 sans déclaration")
        << paquet({trous}, {{"Meta.xml", QByteArray(kMetaComplet)
                                             .replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "")
                                             .replace("Publié", "Publi\xE9")}})
        << "ExoTrous" << false << "Meta.xml : le document ne déclare pas d'encodage";
    // Keeps the UTF-8 declaration but puts in the single Latin-1 byte, which is not valid UTF-8.
    QTest::newRow("Meta : Latin-1 déclaré UTF-8")
        << paquet({trous}, {{"Meta.xml", QByteArray(kMetaComplet).replace("Publié", "Publi\xE9")}}) << "ExoTrous"
        << false << "Meta.xml : le document se déclare « UTF-8 » mais ses octets ne sont pas de l'UTF-8";
    QTest::newRow("encodage inconnu") << paquet({trous},
                                                {{"Meta.xml", QByteArray(kMetaComplet).replace("UTF-8", "KLINGON-1")}})
                                      << "ExoTrous" << false << "l'encodage déclaré « KLINGON-1 » est inconnu";
}

// Accepted rows must have no errors, and attendu must appear in the warnings; an empty attendu
// always matches. Refused rows only need attendu inside the joined errors.
void TestPaquet::verification()
{
    QFETCH(Fichiers, fichiers);
    QFETCH(QString, genre);
    QFETCH(bool, refuse);
    QFETCH(QString, attendu);
    QTemporaryDir dir;
    ecritDossier(dir.path(), fichiers);
    const QList<Constat> l = Fn_VerifiePaquet(Fn_LitDossierPaquet(dir.path()), genre);
    const QString e = erreurs(l);
    QStringList avertissements;
    for (const Constat &c : l)
        if (c.gravite == Constat::Avertissement) avertissements << c.message;
    if (!refuse) {
        QVERIFY2(e.isEmpty(), qPrintable(e));
        QVERIFY2(avertissements.join(u'\n').contains(attendu), qPrintable(avertissements.join(u'\n')));
    } else {
        QVERIFY2(e.contains(attendu), qPrintable(QStringLiteral("attendu « %1 », obtenu :\n%2").arg(attendu, e)));
    }
}

// Comments that can never be shown are reported (warnings: the package still works).
void TestPaquet::commentaires_data()
{
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("commentaires");
    QTest::addColumn<QString>("attendu"); // part of a warning; empty: none
    // Every row puts the text and comments in one screen with the yellow delimiter named "Noms"
    // and the red one named "Verbes".
    QTest::newRow("surlignage juste") << "ExoSurligne"
                                      << "Le <chat> {dort}."
                                      << "<chat> nom\n\n{dort} verbe"
                                      << "";
    QTest::newRow("mot absent du texte") << "ExoSurligne"
                                         << "Le <chat> {dort}."
                                         << "<chien> nom"
                                         << "« <chien> » ne se trouve pas";
    QTest::newRow("sans marques") << "ExoSouligne"
                                  << "Le <chat> dort."
                                  << "chat : un nom"
                                  << "doit commencer par le mot marqué";
    // "{chat}" is shown when chat is wrong or forgotten: any word of the text may have one.
    QTest::newRow("soulignement : commentaire de mot faux") << "ExoSouligne"
                                                            << "Le <chat> dort."
                                                            << "{chat} nom\n{dort.} verbe"
                                                            << "";
    QTest::newRow("soulignement : mot absent") << "ExoSouligne"
                                               << "Le <chat> dort."
                                               << "{chien} nom"
                                               << "« {chien} » ne se trouve pas";
}

// Comment problems must never be errors. Unlike verification, an empty attendu here requires no
// warning at all.
void TestPaquet::commentaires()
{
    QFETCH(QString, genre);
    QFETCH(QString, texte);
    QFETCH(QString, commentaires);
    QFETCH(QString, attendu);
    QTemporaryDir dir;
    ecritDossier(dir.path(), paquet({ecran({kPage, "Texte.Exercice=" + texte, "Texte.Commentaires=" + commentaires,
                                            "Texte.DelimiteurJaune=Noms", "Texte.DelimiteurRouge=Verbes"})}));
    const QList<Constat> l = Fn_VerifiePaquet(Fn_LitDossierPaquet(dir.path()), genre);
    QStringList avertissements;
    for (const Constat &c : l)
        if (c.gravite == Constat::Avertissement) avertissements << c.message;
    QVERIFY2(!Fn_ADesErreurs(l), qPrintable(erreurs(l)));
    if (attendu.isEmpty())
        QVERIFY2(avertissements.isEmpty(), qPrintable(avertissements.join(u'\n')));
    else
        QVERIFY2(avertissements.join(u'\n').contains(attendu), qPrintable(avertissements.join(u'\n')));
}

// Each document holds one screen with only the field that points to a kind.
void TestPaquet::genreDevine_data()
{
    QTest::addColumn<QByteArray>("doc");
    QTest::addColumn<QString>("genre");
    QTest::newRow("QCM") << exercice({ecran({"Texte.Question=?"})}) << "ExoQCM";
    QTest::newRow("transformation") << exercice({ecran({"Texte.ExerciceDepart=a"})}) << "ExoTransforme";
    QTest::newRow("association") << exercice({ecran({"Texte.Table1=a"})}) << "ExoAssocie";
    QTest::newRow("surlignage") << exercice({ecran({"Texte.DelimiteurRouge=Verbes"})}) << "ExoSurligne";
    QTest::newRow("relier") << exercice({ecran({"Texte.Exercice=a|b\nc|d"})}) << "ExoRelieTexte";
    QTest::newRow("désordre") << exercice({ecran({"Texte.Exercice=a/b/c"})}) << "ExoDesordrePhrase";
    // Holes and underlining both mark words with <…>, so the guess is left empty.
    QTest::newRow("trous ou soulignement : indécidable") << exercice({ecran({"Texte.Exercice=a <b> c"})}) << "";
}

void TestPaquet::genreDevine()
{
    QFETCH(QByteArray, doc);
    QFETCH(QString, genre);
    QCOMPARE(Fn_DevineGenre(doc), genre);
}

// Reads a folder, packs it into a subfolder that does not exist yet, and reads the package back;
// members, the document's bytes and a clean check must all survive the round trip.
void TestPaquet::zipAllerRetour()
{
    QTemporaryDir dir;
    const Fichiers f =
        paquet({ecran({kPage, "Texte.Exercice=<a>", "Data.ImageFichier=images/x.gif"})}, {{"images/x.gif", "GIF89a"}});
    ecritDossier(dir.path() + "/src", f);
    const ContenuPaquet source = Fn_LitDossierPaquet(dir.path() + "/src");
    const QString zip = dir.path() + "/sortie/p.zip";
    QCOMPARE(Fn_EcritZipPaquet(dir.path() + "/src", source.membres, zip), QString());
    // The temporary ".part" file written beside the target must be gone after success.
    QVERIFY(!QFile::exists(zip + ".part"));
    const ContenuPaquet lu = Fn_LitZipPaquet(zip);
    // The members come back in this order, nested paths included.
    QCOMPARE(lu.membres, (QStringList{"Lx_Exercice.xml", "Meta.xml", "images/x.gif"}));
    QCOMPARE(lu.documents.value("Lx_Exercice.xml"), f.value("Lx_Exercice.xml"));
    QVERIFY2(!Fn_ADesErreurs(Fn_VerifiePaquet(lu, "ExoTrous")), qPrintable(erreurs(Fn_VerifiePaquet(lu))));
}

// The archive is built directly with libzip, with one member whose name leaves the package and one
// marked as a link.
void TestPaquet::zipMembresDangereux()
{
    QTemporaryDir dir;
    const QString zip = dir.path() + "/mal.zip";
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    QVERIFY(za);
    const QByteArray doc = exercice({ecran({kPage, "Texte.Exercice=<a>"})});
    zip_file_add(za, "Lx_Exercice.xml", zip_source_buffer(za, doc.constData(), doc.size(), 0), 0);
    zip_file_add(za, "../evade.txt", zip_source_buffer(za, "x", 1, 0), 0);
    const zip_int64_t lien = zip_file_add(za, "lien", zip_source_buffer(za, "/etc/passwd", 11, 0), 0);
    // The upper 16 bits of the external attributes hold the Unix mode; 0120777 is the
    // symbolic-link type with 0777 permissions, and the member's content is the link target.
    zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(lien), 0, ZIP_OPSYS_UNIX, (0120777u) << 16);
    QCOMPARE(zip_close(za), 0);

    const QString e = erreurs(Fn_VerifiePaquet(Fn_LitZipPaquet(zip), "ExoTrous"));
    QVERIFY2(e.contains("« ../evade.txt » sortirait"), qPrintable(e));
    QVERIFY2(e.contains("« lien » est un lien"), qPrintable(e));

    // A path with no archive at all must also give errors.
    QVERIFY(Fn_ADesErreurs(Fn_VerifiePaquet(Fn_LitZipPaquet(dir.path() + "/absent.zip"))));
}

// Packages built to deceive the check: members that the module would take for
// the same file, sizes that explode once unpacked, documents nested too deep.
// The check refuses them, and so does the program.
void TestPaquet::zipHostile_data()
{
    // Each row gives the members in archive order, the text expected both from the check and from
    // the program, and the program's exit code.
    QTest::addColumn<Membres>("membres");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<int>("sortie"); // the tool's exit code: 1 for an error, 0 for a warning
    const QByteArray bon = exercice({ecran({kPage, "Texte.Exercice=Le <chat> dort."})});
    const QByteArray mauvais = exercice({ecran({kPage, "Texte.Exercice=Le <chat dort."})});
    // 70 nested elements, beyond the 64 levels the readers allow.
    const QByteArray profond = QByteArray("<x>").repeated(70) + QByteArray("</x>").repeated(70);
    using M = Membres;
    // "./Lx_Exercice.xml" names the same file once unpacked, and its broken copy comes second, so
    // a check that read only the first would wrongly pass.
    QTest::newRow("doublon ./") << M{{"Lx_Exercice.xml", bon},
                                     {"Meta.xml", kMetaComplet},
                                     {"./Lx_Exercice.xml", mauvais}}
                                << "deux fois" << 1;
    // "META.XML" differs from "Meta.xml" only by case, so it counts as the same member twice.
    QTest::newRow("doublon casse") << M{{"Lx_Exercice.xml", bon}, {"Meta.xml", kMetaComplet}, {"META.XML", "<x/>"}}
                                   << "deux fois" << 1;
    // Three mebibytes of spaces compress far beyond the 200-to-1 ratio the reader accepts.
    QTest::newRow("bombe") << M{{"Lx_Exercice.xml", bon + QByteArray(3 * 1024 * 1024, ' ')}, {"Meta.xml", kMetaComplet}}
                           << "comprimé plus de 200 fois" << 1;
    QTest::newRow("exercice profond") << M{{"Lx_Exercice.xml",
                                            exercice({ecran({kPage, "Texte.Exercice=Le <chat> dort."}) + profond})},
                                           {"Meta.xml", kMetaComplet}}
                                      << "plus de 64 niveaux" << 1;
    QByteArray meta = kMetaComplet;
    meta.replace("</Vie>", profond + "</Vie>");
    // A Meta.xml that is too deep is only a warning, so the program exits 0.
    QTest::newRow("meta profond") << M{{"Lx_Exercice.xml", bon}, {"Meta.xml", meta}} << "plus de 64 niveaux" << 0;
    // The member unpacks to far more than the size the archive declares (see zipHostile).
    QTest::newRow("taille menteuse") << M{{"Lx_Exercice.xml", bon},
                                          {"Meta.xml", kMetaComplet},
                                          {"images/ment.gif", QByteArray(3 * 1024 * 1024, 'a')}}
                                     << "comprimé plus de 200 fois" << 1;
    // A name of 10004 characters, beyond the 1024 allowed.
    QTest::newRow("nom de 10000 caractères")
        << M{{"Lx_Exercice.xml", bon}, {"Meta.xml", kMetaComplet}, {QString(10000, u'n') + ".gif", "GIF89a"}}
        << "nom de fichier de plus de 1024 caractères" << 1;
    // One folder component of 300 characters, beyond the 255 allowed for a single component.
    QTest::newRow("nom de dossier de 300 caractères")
        << M{{"Lx_Exercice.xml", bon}, {"Meta.xml", kMetaComplet}, {QString(300, u'd') + "/x.gif", "GIF89a"}}
        << "de plus de 255 caractères" << 1;
}

// Writes each row's members with libzip, runs the check in process, then runs the built program on
// the same archive.
void TestPaquet::zipHostile()
{
    QFETCH(Membres, membres);
    QFETCH(QString, attendu);
    QFETCH(int, sortie);
    QTemporaryDir dir;
    const QString zip = dir.path() + "/hostile.zip";
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    QVERIFY(za);
    for (const auto &[nom, octets] : membres)
        QVERIFY(zip_file_add(za, nom.toUtf8().constData(),
                             zip_source_buffer(za, octets.constData(), zip_uint64_t(octets.size()), 0), 0) >= 0);
    QCOMPARE(zip_close(za), 0);
    // Only this row is patched after libzip has written the archive.
    if (QString(QTest::currentDataTag()) == "taille menteuse") {
        // The archive declares 100 bytes for the member, in its local and central headers.
        QFile f(zip);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray octets = f.readAll();
        // cent is 100 as a four-byte little-endian number, the width of a ZIP size field.
        const QByteArray nom = "images/ment.gif", cent(reinterpret_cast<const char *>("\x64\0\0\0"), 4);
        // In a local header (PK 3 4), the uncompressed size sits at offset 22 and the name at 30;
        // in a central-directory header (PK 1 2), they sit at 24 and 46.
        for (const auto &[signature, decalage] :
             {std::pair{QByteArray("PK\x03\x04"), 22}, std::pair{QByteArray("PK\x01\x02"), 24}}) {
            qsizetype i = -1;
            // Steps through each occurrence of the signature until one is followed, at the fixed
            // name offset, by the member's name; i then points at that member's header.
            while ((i = octets.indexOf(signature, i + 1)) >= 0)
                if (octets.indexOf(nom, i) == i + (signature[3] == 4 ? 30 : 46)) break;
            // Both headers of the member must be found.
            QVERIFY(i >= 0);
            octets.replace(i + decalage, 4, cent);
        }
        // replace keeps the length, so rewriting from the start patches the file in place.
        f.seek(0);
        f.write(octets);
    }

    // Warnings are kept too, since the deep Meta.xml row expects its text in a warning.
    QStringList tous; // an unreadable Meta.xml is only a warning
    for (const Constat &c : Fn_VerifiePaquet(Fn_LitZipPaquet(zip), "ExoTrous"))
        tous << c.message;
    const QString e = tous.join(u'\n');
    QVERIFY2(e.contains(attendu), qPrintable(e));

    // The program must agree on the exit code and say the same thing, within 30 seconds.
    QProcess p;
    p.start(LX_PAQUET, {"verifie", zip});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), sortie);
    // Standard error and standard output are searched together, since a warning and the summary go
    // to different streams.
    const QString dit = QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
    QVERIFY2(dit.contains(attendu), qPrintable(dit));
    // A package refused as a whole is not then said to lack its document.
    QVERIFY2(!dit.contains("ne contient pas"), qPrintable(dit));
}

// Files that are no package: a pipe or a device would be read without end.
void TestPaquet::fichiersSpeciaux()
{
    // Builds a named pipe posing as a package, and a pipe member inside an otherwise sound folder;
    // /dev/zero stands in for a device.
    QTemporaryDir dir;
    ecritDossier(dir.path() + "/bon", paquet({ecran({kPage, "Texte.Exercice=Le <chat> dort."})}));
    const QString tube = dir.path() + "/tube.zip";
    // mkfifo must succeed for the rest of the test to mean anything.
    QCOMPARE(QProcess::execute("mkfifo", {tube, dir.path() + "/bon/tube.gif"}), 0);
    const QList<QStringList> commandes = {{"verifie", tube},
                                          {"verifie", "/dev/zero"},
                                          {"verifie", dir.path() + "/bon"},
                                          {"construit", dir.path() + "/bon", dir.path() + "/bon.zip"}};
    for (const QStringList &c : commandes) {
        QProcess p;
        p.start(LX_PAQUET, c);
        const bool fini = p.waitForFinished(10000);
        // A run still going after 10 seconds is killed, so the test fails instead of hanging.
        if (!fini) {
            p.kill();
            p.waitForFinished();
        }
        QVERIFY2(fini, qPrintable(c.join(u' ') + " ne se termine pas"));
        // Every form must end with exit code 1 and say the file is not a regular one.
        QCOMPARE(p.exitCode(), 1);
        const QString dit = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(dit.contains("n'est pas un fichier ordinaire"), qPrintable(dit));
    }
    // A refused build must leave neither the package nor its temporary ".part" file.
    QVERIFY(!QFile::exists(dir.path() + "/bon.zip"));
    QVERIFY(!QFile::exists(dir.path() + "/bon.zip.part"));
}

// The program itself: a broken folder is refused with a French message and
// no package is written; a sound folder gives a package.
void TestPaquet::commande()
{
    // The broken folder has a hole that is never closed; the sound one has the same text with the
    // hole closed.
    QTemporaryDir dir;
    ecritDossier(dir.path() + "/casse", paquet({ecran({kPage, "Texte.Exercice=Le <chat dort."})}));
    ecritDossier(dir.path() + "/bon", paquet({ecran({kPage, "Texte.Exercice=Le <chat> dort."})}));

    QProcess p;
    p.start(LX_PAQUET, {"construit", "--genre", "ExoTrous", dir.path() + "/casse", dir.path() + "/casse.zip"});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 1);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.contains("jamais refermé") && err.contains("paquet refusé"), qPrintable(err));
    // A refused build writes no package.
    QVERIFY(!QFile::exists(dir.path() + "/casse.zip"));

    p.start(LX_PAQUET, {"construit", "--genre", "ExoTrous", dir.path() + "/bon", dir.path() + "/bon.zip"});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    p.start(LX_PAQUET, {"verifie", dir.path() + "/bon.zip"});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);

    // A target inside the folder being packed is refused before anything is written.
    p.start(LX_PAQUET, {"construit", dir.path() + "/bon", dir.path() + "/bon/dedans.zip"});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(!QFile::exists(dir.path() + "/bon/dedans.zip"));

    // An unknown command exits 2, the misuse code.
    p.start(LX_PAQUET, {"nimporte"});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 2);
}

// The folder, the package and the working folder as an author types them:
// relative, with a final "/", ".", "..", absolute, with accents and spaces.
// Every form checks the same good package and builds the same members.
void TestPaquet::formesDeChemin_data()
{
    // The working folder and the written package are relative to the temporary folder; source and
    // cible are passed exactly as typed, from the working folder.
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QString>("travail"); // working folder, below the temporary one
    QTest::addColumn<QString>("source");  // "@" stands for the temporary folder
    QTest::addColumn<QString>("cible");   // construit only; "@" as above
    QTest::addColumn<QString>("zip");     // package written, below the temporary one
    QTest::addColumn<bool>("refuse");

    const QString dossier = QStringLiteral("Français/mon exercice");
    QTest::newRow("verifie relatif") << "verifie"
                                     << "Français"
                                     << "mon exercice"
                                     << ""
                                     << "" << false;
    QTest::newRow("verifie relatif /") << "verifie"
                                       << "Français"
                                       << "mon exercice/"
                                       << ""
                                       << "" << false;
    QTest::newRow("verifie .") << "verifie" << dossier << "."
                               << ""
                               << "" << false;
    QTest::newRow("verifie ./") << "verifie" << dossier << "./"
                                << ""
                                << "" << false;
    QTest::newRow("verifie ..") << "verifie"
                                << "autre"
                                << "../Français/mon exercice"
                                << ""
                                << "" << false;
    QTest::newRow("verifie absolu") << "verifie"
                                    << "autre"
                                    << "@/Français/mon exercice"
                                    << ""
                                    << "" << false;
    QTest::newRow("verifie absolu /") << "verifie"
                                      << "autre"
                                      << "@/Français//mon exercice/"
                                      << ""
                                      << "" << false;
    QTest::newRow("verifie zip relatif") << "verifie"
                                         << "Français"
                                         << "modele.zip"
                                         << ""
                                         << "" << false;
    QTest::newRow("verifie zip ..") << "verifie"
                                    << "autre"
                                    << "../Français/modele.zip"
                                    << ""
                                    << "" << false;
    QTest::newRow("construit relatif") << "construit"
                                       << "Français"
                                       << "mon exercice"
                                       << "p.zip"
                                       << "Français/p.zip" << false;
    QTest::newRow("construit relatif /") << "construit"
                                         << "Français"
                                         << "mon exercice/"
                                         << "sortie/p.zip"
                                         << "Français/sortie/p.zip" << false;
    // From inside the exercise folder, "." with "../p.zip" lands in Français/p.zip.
    QTest::newRow("construit .") << "construit" << dossier << "."
                                 << "../p.zip"
                                 << "Français/p.zip" << false;
    // Two levels up from the exercise folder is the temporary folder itself.
    QTest::newRow("construit ./") << "construit" << dossier << "./"
                                  << "../../p.zip"
                                  << "p.zip" << false;
    QTest::newRow("construit ..") << "construit"
                                  << "autre"
                                  << "../Français/mon exercice/"
                                  << "p.zip"
                                  << "autre/p.zip" << false;
    QTest::newRow("construit absolu") << "construit"
                                      << "autre"
                                      << "@/Français/mon exercice"
                                      << "@/p.zip"
                                      << "p.zip" << false;
    QTest::newRow("construit absolu /") << "construit"
                                        << "autre"
                                        << "@/Français/mon exercice/"
                                        << "@/x/p.zip"
                                        << "x/p.zip" << false;
    // Written inside the folder it packs: refused whatever the form.
    QTest::newRow("construit . dans le dossier") << "construit" << dossier << "."
                                                 << "p.zip"
                                                 << "Français/mon exercice/p.zip" << true;
    // The target resolves below the packed folder, even though it is given relative to the working
    // folder.
    QTest::newRow("construit relatif / dans le dossier") << "construit"
                                                         << "Français"
                                                         << "mon exercice/"
                                                         << "mon exercice/img/p.zip"
                                                         << "Français/mon exercice/img/p.zip" << true;
}

// Each run gets a fresh copy of the same package, an "autre" working folder, and a reference
// modele.zip that the zip rows check.
void TestPaquet::formesDeChemin()
{
    QFETCH(QString, commande);
    QFETCH(QString, travail);
    QFETCH(QString, source);
    QFETCH(QString, cible);
    QFETCH(QString, zip);
    QFETCH(bool, refuse);
    QTemporaryDir dir;
    const QString racine = dir.path();
    const QString dossier = racine + QStringLiteral("/Français/mon exercice");
    ecritDossier(dossier, paquet({ecran({kPage, "Texte.Exercice=Le <chat> dort.", "Data.ImageFichier=img/chat.gif"})},
                                 {{"img/chat.gif", "GIF89a"}}));
    QVERIFY(QDir().mkpath(racine + "/autre"));
    const QStringList attendus{"Lx_Exercice.xml", "Meta.xml", "img/chat.gif"};
    // The expected member list doubles as the member list written into modele.zip.
    QCOMPARE(Fn_EcritZipPaquet(dossier, attendus, racine + "/Français/modele.zip"), QString());

    // replace changes source and cible in place, so the later output check uses the path with "@"
    // already replaced.
    QStringList args{commande, "--genre", "ExoTrous", source.replace(u'@', racine)};
    if (commande == QLatin1String("construit")) args << cible.replace(u'@', racine);
    QProcess p;
    p.setWorkingDirectory(racine + u'/' + travail);
    p.start(LX_PAQUET, args);
    QVERIFY(p.waitForFinished(30000));
    const QString sortie = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    if (refuse) {
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.contains("dans le dossier qu'il empaquette"), qPrintable(err));
        QVERIFY(!QFile::exists(racine + u'/' + zip));
        return;
    }
    // Success needs an empty standard error, so even a warning fails these rows.
    QVERIFY2(p.exitCode() == 0 && err.isEmpty(), qPrintable(err));
    // The report names the package as typed, not as the absolute path the program reads.
    QVERIFY2(sortie.contains(source + " : paquet correct"), qPrintable(sortie));
    if (zip.isEmpty()) return;
    const ContenuPaquet lu = Fn_LitZipPaquet(racine + u'/' + zip);
    // Every form of path must pack the same members in the same order.
    QCOMPARE(lu.membres, attendus);
    QVERIFY2(!Fn_ADesErreurs(Fn_VerifiePaquet(lu, "ExoTrous")), qPrintable(erreurs(Fn_VerifiePaquet(lu))));
}

// Every sample package of the default installation passes the check without
// errors, and every exercise line of the progressions names one of them.
void TestPaquet::exemplesLivres()
{
    // Reads every listed sample folder, checks it and its Meta.xml titles, then matches every
    // exercise line of the progression files against the list.
    const QString volumes = QStringLiteral(LX_SOURCE_DIR "/data/Volumes/");
    QFile liste(volumes + "paquets.txt");
    // Without the sample list, the test is skipped instead of failed.
    if (!liste.open(QIODevice::ReadOnly)) QSKIP("no sample volumes");
    QMap<QString, QString> genres; // package path -> kind
    QSet<QString> titres;
    for (const QByteArray &ligne : liste.readAll().split('\n')) {
        // "<kind> <path>": the path may hold spaces.
        const QString texte = QString::fromUtf8(ligne).trimmed();
        const qsizetype espace = texte.indexOf(u' ');
        if (espace < 0 || texte.startsWith(u'#')) continue;
        const QString chemin = texte.mid(espace + 1);
        genres.insert(chemin, texte.left(espace));
        // Pupils read these names (step description, printed list cut at "_").
        QVERIFY2(!chemin.contains(u'_'), qPrintable(chemin));
        // The last four characters of the listed path are dropped to read the sample folder
        // itself.
        const ContenuPaquet c = Fn_LitDossierPaquet(volumes + chemin.chopped(4));
        const QList<Constat> l = Fn_VerifiePaquet(c, genres.value(chemin));
        QVERIFY2(!Fn_ADesErreurs(l), qPrintable(chemin + ":\n" + erreurs(l)));
        // No errors have been found by this point, so any finding reaching this loop is a warning
        // and fails the test.
        for (const Constat &k : l) // the samples show the full format: no warnings either
            QVERIFY2(k.gravite == Constat::Erreur, qPrintable(chemin + ": " + k.message));
        // The report prints "lesson - title": two different texts; titles tell the exercises apart.
        QDomDocument meta;
        QVERIFY(meta.setContent(c.documents.value("Meta.xml")));
        const QString titre = meta.elementsByTagName("DC.Title").item(0).toElement().text();
        // The lesson title is read from the element named "EXE.Titre"; element names in
        // QDomDocument are case-sensitive.
        const QString lecon = meta.elementsByTagName("EXE.Titre").item(0).toElement().text();
        QVERIFY2(!titre.isEmpty() && !lecon.isEmpty() && titre != lecon, qPrintable(chemin + ": " + titre));
        QVERIFY2(!titres.contains(titre), qPrintable(titre));
        titres.insert(titre);
        QVERIFY2(!espacesSecables(titre + u' ' + lecon), qPrintable(titre + " / " + lecon));
    }
    QVERIFY(genres.size() >= 8);
    // The map's values are the kinds, so exactly eight distinct kinds must appear among the
    // samples.
    QCOMPARE(QSet<QString>(genres.cbegin(), genres.cend()).size(), 8);

    const QDir progressions(volumes + "Progressions");
    const QStringList fichiers = progressions.entryList({"*.txt"}, QDir::Files);
    QVERIFY(fichiers.size() >= 2);
    for (const QString &nom : fichiers) {
        QFile f(progressions.filePath(nom));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray octets = f.readAll();
        // Every line ends with CR LF: no doubled CR, and every LF has a CR before it.
        QVERIFY2(octets.endsWith("\r\n") && !octets.contains("\r\r") && octets.count('\n') == octets.count("\r\n"),
                 qPrintable(nom + ": lines must end with CR LF"));
        for (const QByteArray &brut : octets.split('\n')) {
            // Progression lines are decoded as Latin-1, and the CR is removed before they are
            // checked.
            const QString ligne = QString::fromLatin1(brut).remove(u'\r');
            if (!ligne.startsWith(u'#')) QVERIFY2(!espacesSecables(ligne), qPrintable(nom + ": " + ligne));
            if (!ligne.startsWith("[EXERCICE]")) continue;
            QMap<QString, QString> cle;
            // Fields are separated by U+00AC, and each piece reads "[KEY]value", cut after its
            // first ']'. A piece without ']' is stored whole under an empty key.
            for (const QString &morceau : ligne.split(QChar(0xAC))) {
                const qsizetype fin = morceau.indexOf(u']');
                cle.insert(morceau.left(fin + 1), morceau.mid(fin + 1));
            }
            // The book, volume, chapter, section and file fields joined with "/" must equal a path
            // from the sample list.
            const QString chemin =
                QStringList{cle["[LIVRE]"], cle["[TOME]"], cle["[CHAPITRE]"], cle["[SECTION]"], cle["[FICHIER]"]}.join(
                    u'/');
            QVERIFY2(genres.contains(chemin), qPrintable(nom + ": " + chemin + " is not a sample package"));
            QVERIFY2(!cle["[TITRE]"].contains(u'_'), qPrintable(cle["[TITRE]"]));
            // The kind an exercise line gives must be the kind listed for that package.
            QCOMPARE(cle["[EXERCICE]"], genres.value(chemin));
        }
    }
}

QTEST_GUILESS_MAIN(TestPaquet)
#include "tst_paquet.moc"
