// The package model without windows: open and save keep every field, new
// packages of every kind, screens, undo and redo, the kinds' check placed on
// its field, the copy a try plays.
#include "atelier/src/Champs.h"
#include "atelier/src/Modele.h"
#include "atelier/tests/OutilsAtelier.h"
#include "exercise_shell/tests/PaquetTest.h"
#include "common/core/Zip.h"

#include <QDirIterator>
#include <QDomDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Reads every member of a zip into a map keyed by member name, so comparisons ignore member order;
// the zip's members are counted from 1, and a member that cannot be read is left out.
QMap<QString, QByteArray> membresZip(const QString &zip)
{
    QMap<QString, QByteArray> m;
    ccZip z;
    z.Init(zip);
    for (int i = 1; i <= z.count(); ++i) {
        QByteArray o;
        if (z.LitMembre(z.GetFile(i), o)) m.insert(z.GetFile(i), o);
    }
    return m;
}

// Every value a reader can see in a document: elements' own text, attributes,
// comments, each under its path ("Exercice/Liste_Ecrans/Ecran[2]/Texte.Consigne").
void valeurs(const QDomNode &n, const QString &chemin, QMap<QString, QString> &v)
{
    // Counts siblings per tag so a repeated tag gets its 1-based position; comments share the "#"
    // counter.
    QMap<QString, int> rangs;
    for (QDomNode c = n.firstChild(); !c.isNull(); c = c.nextSibling()) {
        if (c.isElement()) {
            const QDomElement e = c.toElement();
            // From the document, chemin starts empty, so the root becomes "/Exercice[1]" and the
            // third Ecran under Liste_Ecrans becomes ".../Liste_Ecrans[1]/Ecran[3]".
            const QString p = QStringLiteral("%1/%2[%3]").arg(chemin, e.tagName()).arg(++rangs[e.tagName()]);
            QString texte;
            // Only direct text and CDATA children are joined; the text of child elements goes
            // under their own paths.
            for (QDomNode t = e.firstChild(); !t.isNull(); t = t.nextSibling())
                if (t.isText() || t.isCDATASection()) texte += t.nodeValue();
            v.insert(p, texte);
            const QDomNamedNodeMap a = e.attributes();
            for (int i = 0; i < a.count(); ++i)
                v.insert(p + QStringLiteral("@") + a.item(i).nodeName(), a.item(i).nodeValue());
            valeurs(e, p, v);
        } else if (c.isComment()) {
            // Comments are keyed "#commentaire1", "#commentaire2"… under the parent's path, in
            // document order.
            v.insert(chemin + QStringLiteral("/#commentaire") + QString::number(++rangs[QStringLiteral("#")]),
                     c.nodeValue());
        }
    }
}

QMap<QString, QString> valeursDocument(const QByteArray &octets)
{
    QDomDocument d;
    // The parse result is not checked: bytes that do not parse give an empty or partial map.
    d.setContent(octets);
    QMap<QString, QString> v;
    valeurs(d, QString(), v);
    return v;
}

// Every folder under LX_DATA/Volumes that holds a Lx_Exercice.xml, sorted so the data rows keep a
// stable order.
QStringList dossiersExemples()
{
    QStringList l;
    QDirIterator it(QStringLiteral(LX_DATA "/Volumes"), {QStringLiteral("Lx_Exercice.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        l << QFileInfo(it.next()).absolutePath();
    l.sort();
    return l;
}
} // namespace

class TestModele : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;

    // Writes the folder's files into a zip of that name in the temporary folder, replacing a zip
    // of the same name from an earlier row; the write result is not checked.
    QString zip(const QString &dossier, const QString &nom)
    {
        const QString chemin = tmp.filePath(nom);
        EcritZip(chemin, Fn_MembresDossier(dossier));
        return chemin;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        PrepareEnvironnementTest(tmp.path());
    }

    // Every sample package and one written by hand from the package format.
    void ouvreEnregistre_data()
    {
        QTest::addColumn<QString>("dossier");
        QTest::newRow("fait main") << QStringLiteral(LX_FIXTURES "/paquet_main");
        const QStringList exemples = dossiersExemples();
        // At least eight sample packages must be found.
        QVERIFY(exemples.size() >= 8);
        for (const QString &d : exemples)
            QTest::newRow(qPrintable(QFileInfo(d).fileName())) << d;
    }
    void ouvreEnregistre()
    {
        QFETCH(QString, dossier);
        const QString source = zip(dossier, QStringLiteral("source.zip"));
        const QMap<QString, QByteArray> avant = membresZip(source);
        PaquetAtelier p;
        QCOMPARE(p.Ouvre(source), QString());
        QVERIFY(!p.Genre().isEmpty());
        QVERIFY(!p.Modifie());

        // Unchanged: the same members under the same names, byte for byte.
        const QString copie = tmp.filePath(QStringLiteral("copie.zip"));
        // Saved without a change, every member must come back byte for byte under the same name.
        QCOMPARE(p.Enregistre(copie), QString());
        QCOMPARE(membresZip(copie), avant);

        // Changed: the documents are written anew; every other value stays.
        const int n = p.NbEcrans() - 1;
        // Œ and € lie outside ISO-8859-1, the encoding the rewritten document declares, so the
        // checks below confirm they come back from the written file unchanged.
        const QString consigne = p.Valeur(n, QStringLiteral("Texte.Consigne")) + QStringLiteral(" Œuvre €");
        p.Change(n, QStringLiteral("Texte.Consigne"), consigne);
        p.ChangeMeta(QStringLiteral("VIE.ETAT"), QStringLiteral("Relu"));
        QVERIFY(p.Modifie());
        const QString modifie = tmp.filePath(QStringLiteral("modifie.zip"));
        QCOMPARE(p.Enregistre(modifie), QString());
        const QMap<QString, QByteArray> apres = membresZip(modifie);
        // Same member names before and after: a save neither adds nor drops members.
        QCOMPARE(apres.keys(), avant.keys());
        for (const QString &m : avant.keys())
            if (!m.endsWith(QStringLiteral(".xml"))) QCOMPARE(apres.value(m), avant.value(m));
        QVERIFY(apres.value(QStringLiteral("Lx_Exercice.xml"))
                    .startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
        QMap<QString, QString> ex0 = valeursDocument(avant.value(QStringLiteral("Lx_Exercice.xml")));
        QMap<QString, QString> ex1 = valeursDocument(apres.value(QStringLiteral("Lx_Exercice.xml")));
        // Document paths count from 1, so screen index n is Ecran[n + 1].
        const QString cle = QStringLiteral("/Exercice[1]/Liste_Ecrans[1]/Ecran[%1]/Texte.Consigne[1]").arg(n + 1);
        QCOMPARE(ex1.value(cle), consigne);
        // With the changed value removed on both sides, every other element text, attribute and
        // comment must be identical.
        ex1.remove(cle);
        ex0.remove(cle);
        QCOMPARE(ex1, ex0);
        QMap<QString, QString> me0 = valeursDocument(avant.value(QStringLiteral("Meta.xml")));
        QMap<QString, QString> me1 = valeursDocument(apres.value(QStringLiteral("Meta.xml")));
        QString cleEtat;
        for (auto it = me1.cbegin(); it != me1.cend(); ++it)
            if (it.key().contains(QStringLiteral("VIE.E"), Qt::CaseInsensitive)) cleEtat = it.key();
        QCOMPARE(me1.value(cleEtat), QStringLiteral("Relu"));
        me1.remove(cleEtat);
        me0.remove(cleEtat);
        QCOMPARE(me1, me0);

        // Reopened, the model reads what it wrote.
        PaquetAtelier relu;
        // Reopened with the kind given explicitly.
        QCOMPARE(relu.Ouvre(modifie, p.Genre()), QString());
        QCOMPARE(relu.Valeur(n, QStringLiteral("Texte.Consigne")), consigne);
        QCOMPARE(relu.ValeurMeta(QStringLiteral("VIE.ETAT")), QStringLiteral("Relu"));
    }

    void ouvertureRefusee_data()
    {
        QTest::addColumn<QByteArray>("exercice");
        QTest::addColumn<QString>("message");
        // An empty byte array means the zip gets no Lx_Exercice.xml member at all.
        QTest::newRow("sans document") << QByteArray() << QStringLiteral("ne contient pas « Lx_Exercice.xml »");
        QTest::newRow("XML invalide") << QByteArray("<Exercice><Liste_Ecrans>")
                                      << QStringLiteral("n'est pas un document XML valide");
        QTest::newRow("autre racine") << QByteArray("<Lexorama/>")
                                      << QStringLiteral("l'élément racine est « Lexorama »");
        // A well-formed screen whose kind cannot be guessed from its fields.
        QTest::newRow("genre muet") << Fn_DocumentExercice({"<Data.TypePage>Exercice</Data.TypePage>"})
                                    << QStringLiteral("ne se devine pas");
    }
    void ouvertureRefusee()
    {
        QFETCH(QByteArray, exercice);
        QFETCH(QString, message);
        const QString chemin = tmp.filePath(QStringLiteral("refuse.zip"));
        // Every zip gets an image member, so even the first row writes a non-empty package.
        QList<QPair<QString, QByteArray>> m{{QStringLiteral("image.png"), Fn_ImagePng(4, 4)}};
        if (!exercice.isEmpty()) m.append({QStringLiteral("Lx_Exercice.xml"), exercice});
        QVERIFY(EcritZip(chemin, m));
        PaquetAtelier p;
        // A valid package is opened first, so the failed opening must leave it in place.
        QVERIFY(p.Ouvre(zip(QStringLiteral(LX_FIXTURES "/paquet_main"), QStringLiteral("main.zip"))).isEmpty());
        // The refused opening is expected to return a message containing the row's phrase.
        QVERIFY2(p.Ouvre(chemin).contains(message), qPrintable(p.Ouvre(chemin)));
        // the package being edited stays
        QCOMPARE(p.ValeurMeta(QStringLiteral("DC.TITLE")), QStringLiteral("a ou à, fait main"));
    }

    // A new package of each kind: refused by the check until its main field
    // holds what the module needs, the problem placed on that field.
    void nouveau_data()
    {
        QTest::addColumn<QString>("genre");
        // The field that must be filled before the kind's check stops reporting errors, with the
        // value put into it.
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("valeur");
        QTest::newRow("surligner") << "ExoSurligne"
                                   << "Texte.DelimiteurJaune"
                                   << "Noms";
        QTest::newRow("trous") << "ExoTrous"
                               << "Texte.Exercice"
                               << "Le chat <a> faim.";
        QTest::newRow("qcm") << "ExoQCM"
                             << "Texte.Reponse1"
                             << "oui";
        QTest::newRow("transformer") << "ExoTransforme"
                                     << "Texte.ExerciceExact"
                                     << "Les chats dorment.";
        QTest::newRow("classer") << "ExoAssocie"
                                 << "Texte.Table1"
                                 << "chat\nchien";
        QTest::newRow("souligner") << "ExoSouligne"
                                   << "Texte.Exercice"
                                   << "Le <chat> dort.";
        QTest::newRow("désordre") << "ExoDesordrePhrase"
                                  << "Texte.Exercice"
                                  << "Le chat/dort.";
        QTest::newRow("relier") << "ExoRelieTexte"
                                << "Texte.Exercice"
                                << "Le chat|dort.";
    }
    void nouveau()
    {
        QFETCH(QString, genre);
        QFETCH(QString, element);
        QFETCH(QString, valeur);
        const QString chemin = tmp.filePath(genre + QStringLiteral(".zip"));
        PaquetAtelier p;
        QCOMPARE(p.Nouveau(genre, chemin), QString());
        QVERIFY(QFile::exists(chemin));
        QCOMPARE(p.NbEcrans(), 1);
        QVERIFY(p.EstExercice(0));
        QVERIFY(Fn_ChampEcran(genre, element));
        // Keeps only findings of severity Erreur; other findings do not block the check below.
        const auto erreursDe = [&p] {
            QList<ProblemeAtelier> l;
            for (const ProblemeAtelier &k : p.Verifie())
                if (k.constat.gravite == Constat::Erreur) l << k;
            return l;
        };
        // The empty screen: the kind's rules say what it lacks, on the screen.
        // Each finding is placed on a field of the form.
        int surEcran = 0;
        for (const ProblemeAtelier &k : p.Verifie()) {
            // Screens in findings count from 1, so screen index 0 is reported as 1.
            if (k.ecran != 1) continue;
            ++surEcran;
            // Every finding on the screen must name a field that the kind's form shows.
            QVERIFY2(Fn_ChampEcran(genre, k.element), qPrintable(k.constat.message));
        }
        QVERIFY2(surEcran > 0, qPrintable(genre));
        p.Change(0, element, valeur);
        // Some kinds need more than the row's field before no error remains; these are filled
        // here.
        if (genre == u"ExoQCM") {
            p.Change(0, QStringLiteral("Texte.Question"), QStringLiteral("Le chat a-t-il faim ?"));
            p.Change(0, QStringLiteral("Flag.ReponseVrai1"), QStringLiteral("1"));
        }
        if (genre == u"ExoTransforme")
            p.Change(0, QStringLiteral("Texte.ExerciceDepart"), QStringLiteral("Le chat dort."));
        if (genre == u"ExoAssocie") {
            p.Change(0, QStringLiteral("Texte.Libelle1"), QStringLiteral("Animaux"));
            p.Change(0, QStringLiteral("Texte.Libelle2"), QStringLiteral("Objets"));
            p.Change(0, QStringLiteral("Texte.Table2"), QStringLiteral("table"));
        }
        if (genre == u"ExoSurligne") p.Change(0, QStringLiteral("Texte.Exercice"), QStringLiteral("Le <chat> dort."));
        QString restes;
        for (const ProblemeAtelier &k : erreursDe())
            restes += k.constat.message + u'\n';
        QVERIFY2(restes.isEmpty(), qPrintable(restes));
        QCOMPARE(p.Enregistre(), QString());
        PaquetAtelier relu;
        QCOMPARE(relu.Ouvre(chemin, genre), QString());
        // The value read back from disk must match what was set.
        QCOMPARE(relu.Valeur(0, element), valeur);
        // the guessing of the package tool tells the kinds apart once filled
        QCOMPARE(PaquetAtelier::Fn_GenreDuPaquet(chemin), genre);
    }

    void problemePlace()
    {
        PaquetAtelier p;
        QCOMPARE(p.Nouveau(QStringLiteral("ExoTrous"), tmp.filePath(QStringLiteral("place.zip"))), QString());
        // Adds a screen after screen 0, at index 1, which findings report as screen 2.
        p.AjouteEcran(0);
        p.Change(1, QStringLiteral("Texte.Exercice"), QStringLiteral("Il <a faim."));
        p.Change(1, QStringLiteral("Data.Taille"), QStringLiteral("200"));
        bool trou = false, taille = false;
        for (const ProblemeAtelier &k : p.Verifie()) {
            // Both problems must be reported on screen 2 and on the field that caused them.
            if (k.ecran == 2 && k.element == u"Texte.Exercice" &&
                k.constat.message.contains(QStringLiteral("jamais refermé")))
                trou = true;
            if (k.ecran == 2 && k.element == u"Data.Taille") taille = true;
        }
        QVERIFY(trou);
        QVERIFY(taille);
    }

    void ecrans()
    {
        PaquetAtelier p;
        QCOMPARE(p.Nouveau(QStringLiteral("ExoRelieTexte"), tmp.filePath(QStringLiteral("ecrans.zip"))), QString());
        // Joins each screen's consigne in order, e.g. "C,A,B".
        const auto ordre = [&p] {
            QStringList l;
            for (int i = 0; i < p.NbEcrans(); ++i)
                l << p.Valeur(i, QStringLiteral("Texte.Consigne"));
            return l.join(u',');
        };
        p.Change(0, QStringLiteral("Texte.Consigne"), QStringLiteral("A"));
        // AjouteEcran(i) inserts after screen i and returns the new index; -1 inserts at the
        // front.
        QCOMPARE(p.AjouteEcran(0), 1);
        p.Change(1, QStringLiteral("Texte.Consigne"), QStringLiteral("B"));
        QCOMPARE(p.AjouteEcran(-1), 0);
        p.Change(0, QStringLiteral("Texte.Consigne"), QStringLiteral("C"));
        QCOMPARE(ordre(), QStringLiteral("C,A,B"));
        // The duplicate goes right after its source: index 1 copied to index 2.
        QCOMPARE(p.DupliqueEcran(1), 2);
        QCOMPARE(ordre(), QStringLiteral("C,A,A,B"));
        // Moving from 0 to 3 sends C to the end; moving from 3 to 1 puts it second.
        p.DeplaceEcran(0, 3);
        QCOMPARE(ordre(), QStringLiteral("A,A,B,C"));
        p.DeplaceEcran(3, 1);
        QCOMPARE(ordre(), QStringLiteral("A,C,A,B"));
        p.SupprimeEcran(0);
        QCOMPARE(ordre(), QStringLiteral("C,A,B"));
        // every step undone, in reverse order, then redone
        const QStringList etats{QStringLiteral("A,C,A,B"), QStringLiteral("A,A,B,C"), QStringLiteral("C,A,A,B"),
                                QStringLiteral("C,A,B")};
        // Each undo restores the order before one step: first the deletion, then the two moves,
        // then the duplicate.
        for (const QString &e : etats) {
            p.Pile()->undo();
            QCOMPARE(ordre(), e);
        }
        for (int i = 0; i < 4; ++i)
            p.Pile()->redo();
        QCOMPARE(ordre(), QStringLiteral("C,A,B"));
        // the copy a try plays starts at the screen asked for
        const QMap<QString, QByteArray> essai = p.MembresDepuis(1);
        QDomDocument d;
        QVERIFY(d.setContent(essai.value(QStringLiteral("Lx_Exercice.xml"))));
        const QDomElement premier =
            d.documentElement().firstChildElement(QStringLiteral("Liste_Ecrans")).firstChildElement();
        QCOMPARE(premier.firstChildElement(QStringLiteral("Texte.Consigne")).text(), QStringLiteral("A"));
        QCOMPARE(d.documentElement().firstChildElement(QStringLiteral("Liste_Ecrans")).childNodes().size(), 2);
        // at most 99 screens
        while (p.NbEcrans() < 99)
            QVERIFY(p.AjouteEcran(0) >= 0);
        QCOMPARE(p.AjouteEcran(0), -1);
        QCOMPARE(p.DupliqueEcran(0), -1);
    }

    void annulerRetablir()
    {
        PaquetAtelier p;
        QCOMPARE(p.Ouvre(zip(QStringLiteral(LX_FIXTURES "/paquet_main"), QStringLiteral("pile.zip"))), QString());
        const QString texte = p.Valeur(1, QStringLiteral("Texte.Exercice"));
        // typing in one field is one step
        for (const QString &t : {QStringLiteral("x"), QStringLiteral("xy"), QStringLiteral("xyz")})
            p.Change(1, QStringLiteral("Texte.Exercice"), t);
        p.ChangeMeta(QStringLiteral("DC.TITLE"), QStringLiteral("Nouveau titre"));
        p.ChangeParametre(QStringLiteral("Flag.Evaluation"), true);
        QTemporaryDir d;
        QVERIFY(EcritFichierTest(d.filePath(QStringLiteral("chien.png")), Fn_ImagePng(8, 8)));
        // A new file is added under its own name.
        QCOMPARE(p.AjouteMedia(d.filePath(QStringLiteral("chien.png"))), QStringLiteral("chien.png"));
        // the same name with other bytes gets a number; the same bytes, the same member
        QTemporaryDir d2;
        QVERIFY(EcritFichierTest(d2.filePath(QStringLiteral("chien.png")), Fn_ImagePng(9, 9)));
        // Same name with different bytes gets a numbered name; the same bytes again return that
        // member and add no step.
        QCOMPARE(p.AjouteMedia(d2.filePath(QStringLiteral("chien.png"))), QStringLiteral("chien-2.png"));
        QCOMPARE(p.AjouteMedia(d2.filePath(QStringLiteral("chien.png"))), QStringLiteral("chien-2.png"));
        // Five steps: typing, title, flag, and one per distinct image.
        QCOMPARE(p.Pile()->count(), 5);
        QVERIFY(p.Modifie());
        p.Pile()->undo();
        p.Pile()->undo();
        // Two undos remove both images.
        QVERIFY(!p.Medias().contains(QStringLiteral("chien.png")));
        p.Pile()->undo();
        QVERIFY(!p.Parametre(QStringLiteral("Flag.Evaluation")));
        p.Pile()->undo();
        QCOMPARE(p.ValeurMeta(QStringLiteral("DC.TITLE")), QStringLiteral("a ou à, fait main"));
        p.Pile()->undo();
        QCOMPARE(p.Valeur(1, QStringLiteral("Texte.Exercice")), texte);
        // After five undos the package is back as opened, so it is no longer modified.
        QVERIFY(!p.Modifie());
        for (int i = 0; i < 5; ++i)
            p.Pile()->redo();
        QCOMPARE(p.Valeur(1, QStringLiteral("Texte.Exercice")), QStringLiteral("xyz"));
        QCOMPARE(p.ValeurMeta(QStringLiteral("DC.TITLE")), QStringLiteral("Nouveau titre"));
        QVERIFY(p.Parametre(QStringLiteral("Flag.Evaluation")));
        // Redone, each image comes back with its own bytes.
        QCOMPARE(p.OctetsMedia(QStringLiteral("chien.png")), Fn_ImagePng(8, 8));
        QCOMPARE(p.OctetsMedia(QStringLiteral("chien-2.png")), Fn_ImagePng(9, 9));
    }

    // A save that cannot be written leaves the package as it was.
    void enregistrementImpossible()
    {
        const QString source = zip(QStringLiteral(LX_FIXTURES "/paquet_main"), QStringLiteral("garde.zip"));
        const QMap<QString, QByteArray> avant = membresZip(source);
        PaquetAtelier p;
        QCOMPARE(p.Ouvre(source), QString());
        p.ChangeMeta(QStringLiteral("DC.TITLE"), QStringLiteral("autre"));
        // A folder with the target's name means the save cannot be written there.
        QDir().mkpath(tmp.filePath(QStringLiteral("dossier.zip")));
        QVERIFY(!p.Enregistre(tmp.filePath(QStringLiteral("dossier.zip"))).isEmpty());
        // The failed save leaves the source package unchanged, and the model still counts as
        // modified.
        QCOMPARE(membresZip(source), avant);
        QVERIFY(p.Modifie());
    }
};

QTEST_MAIN(TestModele)
#include "tst_modele.moc"
