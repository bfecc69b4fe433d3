// Member records: file format, list entries, login state, identifiers,
// logins and the password rules.
#include "main_program/src/Membre.h"
#include "main_program/tests/Outils.h"

#include <QElapsedTimer>

#include "common/core/Crypte.h"
#include "common/ui/GlobalLexorama.h"

// Qt Test suite for member records: each private slot is a test, and each slot ending in _data
// supplies the rows of the slot with the same name. The temporary directory lives as long as this
// object, so every test writes into the same folder, which is removed when the suite ends.
class TestMembres : public QObject
{
    Q_OBJECT
    QTemporaryDir dossier;
    // Returns the temporary folder with a trailing slash, so callers can append a bare file name.
    QString d() const { return dossier.path() + QLatin1Char('/'); }
    // Builds a path under the LX_DONNEES directory, which is fixed when the test is compiled; the
    // name is read as Latin-1.
    static QString donnee(const char *nom) { return QStringLiteral(LX_DONNEES "/") + QString::fromLatin1(nom); }

private slots:
    // Runs once before any test. It sets the global key and generic password to their defaults, so
    // the results do not depend on any earlier settings.
    void initTestCase()
    {
        CaptureMessages();
        CleCryptage = QString::fromUtf8(kCleCryptageDefaut);
        MotPasseGenerique = QString::fromUtf8(kMotPasseGeneriqueDefaut);
    }

    // The first row fills every optional field with characters that must be escaped or that fall
    // outside Latin-1. The second row has only names and blank fields, and its reference file is
    // expected to leave those blank fields out.
    void fichierOctetPourOctet_data()
    {
        QTest::addColumn<QString>("golden");
        QTest::addColumn<bool>("complet");
        QTest::newRow("accents, Œ, €, guillemets, ni bilan ni mot de passe") << donnee("membre_complet.xml") << true;
        QTest::newRow("élève minimal, champ d'espaces non écrit") << donnee("membre_minimal.xml") << false;
    }
    // Writes the record and compares its exact bytes with the reference file, then parses that
    // same file back. The write date is passed in, so the output never depends on the clock.
    void fichierOctetPourOctet()
    {
        QFETCH(QString, golden);
        QFETCH(bool, complet);
        FicheMembre f;
        if (complet) {
            f.champs[ChampNom] = QStringLiteral("Zoé Œuvre €");
            f.champs[ChampPrenom] = QStringLiteral("Jean \"Jo\" & <Léa>");
            f.champs[ChampLoggin] = QStringLiteral("jzoeuvre");
            f.champs[ChampCourriel] = QStringLiteral("zoe@example.org");
            f.champs[ChampIdentifiant] = QStringLiteral("B1E1-B94A-5A4A-0B7E");
            f.champs[ChampDateCreation] = QStringLiteral("2024-09-01");
            // The fields with these indices have no named constant here. Field 8 must come out as
            // the adresse1 element, which the check at the end of this test relies on.
            f.champs[8] = QStringLiteral("3, rue de l'Église");
            f.champs[11] = QStringLiteral("Saint-Étienne");
            f.champs[12] = QStringLiteral("France");
            f.garcon = false;
            f.profil = 2;
            f.comptabilise = false;
            f.auteur = true;
            // The comma operator sets all three birth-date parts in one statement.
            f.annee = QStringLiteral("1980"), f.mois = QStringLiteral("03"), f.jour = QStringLiteral("09");
        } else {
            f.champs[ChampNom] = QStringLiteral("Dupont");
            f.champs[ChampPrenom] = QStringLiteral("Jean");
            // Field 8 holds only spaces, so the read-back below expects no adresse1 element for
            // this row.
            f.champs[8] = QStringLiteral("   ");
            f.champs[ChampMotPasse] = QStringLiteral("  ");
            f.annee = QStringLiteral("2017"), f.mois = QStringLiteral("01"), f.jour = QStringLiteral("01");
        }
        QCOMPARE(Fn_XmlMembre(f, QDate(2024, 9, 2), CleCryptage), LitOctets(golden));

        // and it reads back the same
        const ContenuMembre c = Fn_LitMembre(golden);
        // Reading must recognise the file as a member, and it must return the names exactly as
        // set, with the quotes, ampersand and angle brackets of the first row unescaped.
        QCOMPARE(c.etat, LectureMembre::Membre);
        QCOMPARE(c.valeur(QStringLiteral("nomFamille")), f.champs[ChampNom]);
        QCOMPARE(c.valeur(QStringLiteral("prenom")), f.champs[ChampPrenom]);
        // Holds in both rows: adresse1 is present only when field 8 had real text.
        QCOMPARE(c.contient(QStringLiteral("adresse1")), complet);
    }

    // The password must never appear in clear in the file, yet it must come back intact through
    // both Fn_ExtraisMotPasse and ChargeMembre, including its leading space and euro sign.
    void motPasseBrouille()
    {
        FicheMembre f;
        f.champs[ChampNom] = QStringLiteral("Martin");
        f.champs[ChampPrenom] = QStringLiteral("Léa");
        f.champs[ChampMotPasse] = QStringLiteral(" Chat€ 2");
        f.annee = QStringLiteral("2015"), f.mois = QStringLiteral("12"), f.jour = QStringLiteral("31");
        // The accented file name also checks that paths outside ASCII can be written and read.
        const QString chemin = d() + QStringLiteral("Lx_Martin_Léa_X.xml");
        QVERIFY(Enregistrer(chemin, f));
        const QByteArray octets = LitOctets(chemin);
        QVERIFY(!octets.contains("Chat"));
        const QString brouille = Fn_LitMembre(chemin).valeur(QStringLiteral("motPasse"));
        // The stored form is upper-case hexadecimal at two digits per byte: 2 * (5 + 8) = 26
        // digits for this eight-character password.
        QCOMPARE(brouille.size(), 2 * (5 + 8));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(brouille).hasMatch());
        QCOMPARE(Fn_ExtraisMotPasse(chemin), QStringLiteral(" Chat€ 2"));
        EtatMembre e;
        QVERIFY(ChargeMembre(chemin, e));
        QCOMPARE(e.MotPasseMembre, QStringLiteral(" Chat€ 2"));
        // No profile or bilan flag was set on the record, so loading yields ELV and true. The
        // birth date is rebuilt as year-month-day joined by hyphens.
        QCOMPARE(e.ProfilMembre, QStringLiteral("ELV"));
        QCOMPARE(e.ComptabiliseBilan, true);
        QCOMPARE(e.DateNaissanceMembre, QStringLiteral("2015-12-31"));
        // The writer places motPasse after prenom and before codeSexe.
        QVERIFY(octets.indexOf("<motPasse>") > octets.indexOf("<prenom>"));
        QVERIFY(octets.indexOf("<motPasse>") < octets.indexOf("<codeSexe>"));
    }

    // The value "avant" marks a field that the load must leave as it was before the call. Only
    // rows that ought to parse get the XML declaration.
    void etatDeConnexion_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("charge");
        QTest::addColumn<QString>("profil");
        QTest::addColumn<QString>("sexe");
        QTest::addColumn<bool>("bilan");
        QTest::addColumn<QString>("nom");
        const QByteArray decl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n";
        // Profile code 3 gives ENS and sex code 2 gives F. No comptabiliseBilan element is present
        // here, and the flag comes out false.
        QTest::newRow("administrateur: ENS, fille") << decl + "<membre><codeProfil>3</codeProfil><codeSexe>2</codeSexe>"
                                                              "<nomFamille>Petit</nomFamille></membre>"
                                                    << true << "ENS"
                                                    << "F" << false << "Petit";
        // Elements may come in any order, and unknown ones are skipped. There is no nomFamille
        // element, so NomMembre keeps "avant" even though the load succeeds.
        QTest::newRow("désordre et inconnus")
            << decl + "<membre><inconnu>x</inconnu><comptabiliseBilan>1</comptabiliseBilan>"
                      "<codeSexe>1</codeSexe><codeProfil>1</codeProfil></membre>"
            << true << "ELV"
            << "M" << true << "avant";
        // Unrecognised, empty or out-of-range profile codes (x, empty, 20) all fall back to ELV.
        // When codeSexe is missing, SexeMembre is left untouched.
        QTest::newRow("code de profil inconnu: élève")
            << decl + "<membre><codeProfil>x</codeProfil><codeSexe>1</codeSexe>"
                      "<nomFamille>Petit</nomFamille></membre>"
            << true << "ELV"
            << "M" << false << "Petit";
        QTest::newRow("code de profil vide: élève")
            << decl + "<membre><codeProfil/><nomFamille>Petit</nomFamille></membre>" << true << "ELV"
            << "avant" << false << "Petit";
        QTest::newRow("code 20: élève")
            << decl + "<membre><codeProfil>20</codeProfil><nomFamille>Petit</nomFamille></membre>" << true << "ELV"
            << "avant" << false << "Petit";
        QTest::newRow("enseignant: ENS")
            << decl + "<membre><codeProfil>2</codeProfil><nomFamille>Petit</nomFamille></membre>" << true << "ENS"
            << "avant" << false << "Petit";
        // Text that is not XML, a wrong root element and a truncated file all make the load fail.
        // Nothing is partly applied: the truncated "Dup" never reaches NomMembre.
        QTest::newRow("pas du XML") << QByteArray("Ceci n'est pas une fiche") << false << "avant"
                                    << "avant" << false << "avant";
        QTest::newRow("autre racine") << decl + "<eleve><codeProfil>1</codeProfil></eleve>" << false << "avant"
                                      << "avant" << false << "avant";
        QTest::newRow("tronqué") << decl + "<membre><nomFamille>Dup" << false << "avant"
                                 << "avant" << false << "avant";
    }
    // Every row overwrites the same file. The three fields are preset to "avant" so the test can
    // tell which ones the load wrote. None of these files has a motPasse element, so extraction
    // returns an empty string whether the file is valid or not.
    void etatDeConnexion()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, charge);
        const QString chemin = d() + QStringLiteral("Lx_etat.xml");
        QVERIFY(EcritOctets(chemin, xml));
        EtatMembre e;
        e.NomMembre = e.ProfilMembre = e.SexeMembre = QStringLiteral("avant");
        QCOMPARE(ChargeMembre(chemin, e), charge);
        QTEST(e.ProfilMembre, "profil");
        QTEST(e.SexeMembre, "sexe");
        QTEST(e.ComptabiliseBilan, "bilan");
        QTEST(e.NomMembre, "nom");
        QCOMPARE(Fn_ExtraisMotPasse(chemin), QString());
    }

    // Each entry is the display name, padded or cut to 20 characters, followed by the file name.
    // For example, "Delacroix-Montmorency" has 21 characters and loses its final y. An unreadable
    // file still appears, with 20 blanks. A file whose prefix or extension differs in letter case
    // is not listed.
    void listeDesMembres()
    {
        QTemporaryDir m;
        const QString dm = m.path() + QLatin1Char('/');
        const QByteArray decl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
        QVERIFY(EcritOctets(dm + "Lx_Dupont_Jean_A.xml",
                            decl + "<membre><nomFamille>Dupont</nomFamille><prenom>Jean</prenom></membre>"));
        // no first name: blanks, not the previous member's
        QVERIFY(EcritOctets(dm + "Lx_Sans_B.xml", decl + "<membre><nomFamille>Sans</nomFamille></membre>"));
        QVERIFY(EcritOctets(dm + "Lx_Long_C.xml", decl + "<membre><nomFamille>Delacroix-Montmorency</nomFamille>"
                                                         "<prenom>Marie-Antoinette</prenom></membre>"));
        QVERIFY(EcritOctets(dm + "Lx_casse_D.xml", "n'importe quoi"));
        QVERIFY(EcritOctets(dm + "lx_minuscule.xml", decl + "<membre><nomFamille>Non</nomFamille></membre>"));
        QVERIFY(EcritOctets(dm + "Lx_Autre.XML", decl + "<membre><nomFamille>Non</nomFamille></membre>"));
        // The family name is written as a raw Latin-1 byte and the first name as a numeric
        // character reference. Both must come out decoded.
        QVERIFY(EcritOctets(dm + "Lx_accent_E.xml",
                            decl + "<membre><nomFamille>\xc9lodie</nomFamille><prenom>&#338;</prenom></membre>"));
        const QStringList l = Fn_ListeMembres(dm);
        // Expected order: the blank entry first, then the names, with the accented capital last.
        const QStringList attendu = {
            QStringLiteral("                    Lx_casse_D.xml"),
            QStringLiteral("Delacroix-Montmorenc") + QStringLiteral("Lx_Long_C.xml"),
            QStringLiteral("Dupont Jean         Lx_Dupont_Jean_A.xml"),
            QStringLiteral("Sans                Lx_Sans_B.xml"),
            QStringLiteral("Élodie Œ            Lx_accent_E.xml"),
        };
        QCOMPARE(l, attendu);
        // Fn_FichierDeEntree must recover, from every entry, a file name that exists in the
        // folder, padding or not.
        for (const QString &e : l)
            QVERIFY(QFileInfo::exists(dm + Fn_FichierDeEntree(e)));
        // Fn_NomDeEntree drops the padding and keeps only "Dupont Jean".
        QCOMPARE(Fn_NomDeEntree(l[2]), QStringLiteral("Dupont Jean"));
    }

    // A member file nested deeper than any record is not read: it counts as
    // unreadable, quickly, however deep it goes.
    void membreTropImbrique_data()
    {
        QTest::addColumn<int>("niveaux");
        QTest::addColumn<bool>("lu");
        // Depth counts from membre. With 2, there are three levels (membre, nomFamille, one x) and
        // the file is read; nomFamille's text is the part before the child. With 64, there are 63
        // x elements inside nomFamille, so 65 levels in all, and the file is refused.
        QTest::newRow("normal") << 2 << true;
        QTest::newRow("65 niveaux") << 64 << false;
        QTest::newRow("200 000 niveaux") << 200000 << false;
    }
    void membreTropImbrique()
    {
        QFETCH(int, niveaux);
        QFETCH(bool, lu);
        QTemporaryDir m;
        const QString chemin = m.path() + QStringLiteral("/Lx_Profond_A.xml");
        // <membre> holds <nomFamille>, which holds the rest.
        QVERIFY(EcritOctets(chemin, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><membre><nomFamille>Profond" +
                                        QByteArray("<x>").repeated(niveaux - 1) +
                                        QByteArray("</x>").repeated(niveaux - 1) + "</nomFamille></membre>"));
        QElapsedTimer montre;
        montre.start();
        const ContenuMembre c = Fn_LitMembre(chemin);
        // Even 200 000 levels must be handled within 3000 ms.
        QVERIFY2(montre.elapsed() < 3000, qPrintable(QString::number(montre.elapsed())));
        QCOMPARE(c.etat == LectureMembre::Membre, lu);
        // A refused file yields no values at all, not the part read before the limit.
        QCOMPARE(c.valeur(QStringLiteral("nomFamille")), lu ? QStringLiteral("Profond") : QString());
    }

    void identifiant_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QDateTime>("quand");
        QTest::addColumn<QString>("debut");
        // At noon the day count ends in one half and is rounded to the even neighbour. That gives
        // B1E2 both on this day (rounding up) and on the next (rounding down), as the two noon
        // rows check.
        const QDate jour(2024, 9, 2); // day 45537 = B1E1
        QTest::newRow("Dupont Jean, matin") << "Dupont"
                                            << "Jean" << QDateTime(jour, QTime(10, 0)) << "B1E1-64B9-444A-";
        QTest::newRow("midi juste: moitié vers le pair (haut)")
            << "Dupont"
            << "Jean" << QDateTime(jour, QTime(12, 0)) << "B1E2-64B9-444A-";
        QTest::newRow("midi juste: moitié vers le pair (bas)")
            << "Dupont"
            << "Jean" << QDateTime(jour.addDays(1), QTime(12, 0)) << "B1E2-64B9-444A-";
        // The second and third groups come from the family and first names. These rows cover a
        // negative sum, padding of a single digit, accents, characters outside the code page, and
        // names longer than 16 characters. In the last case only the first two digits of the
        // second group are pinned.
        QTest::newRow("somme négative") << "12"
                                        << "3" << QDateTime(jour, QTime(8, 0)) << "B1E1-21D6-3133-";
        QTest::newRow("un seul chiffre complété") << "a0"
                                                  << "0" << QDateTime(jour, QTime(8, 0)) << "B1E1-2101-6130-";
        QTest::newRow("accents") << "Élodie"
                                 << "Zoé" << QDateTime(jour, QTime(8, 0)) << "B1E1-635C-C95A-";
        QTest::newRow("hors de la page de codes") << "Œuvre"
                                                  << "Ān" << QDateTime(jour, QTime(8, 0)) << "B1E1-52F0-8C3F-";
        QTest::newRow("longueurs modulo 16") << "Abcdefghijklmnopq"
                                             << "B" << QDateTime(jour, QTime(8, 0)) << "B1E1-11";
    }
    // Computes the same identifier 50 times. The fixed prefix and the four-group shape must hold
    // every time, and the last group must never be 0000. More than 40 distinct last groups out of
    // 50 shows that this group changes from call to call.
    void identifiant()
    {
        QFETCH(QString, nom);
        QFETCH(QString, prenom);
        QFETCH(QDateTime, quand);
        QFETCH(QString, debut);
        const QRegularExpression forme(QStringLiteral("^[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}$"));
        QSet<QString> vus;
        for (int i = 0; i < 50; ++i) {
            const QString id = Fn_CalculeIdentifiant(nom, prenom, quand);
            QVERIFY2(id.startsWith(debut), qPrintable(id));
            QVERIFY2(forme.match(id).hasMatch(), qPrintable(id));
            QVERIFY(!id.endsWith(QLatin1String("0000")));
            vus.insert(id.right(4));
        }
        QVERIFY(vus.size() > 40); // the last group is drawn at random
    }

    // All 65535 nonzero values of the random group are listed as taken except 0x1234. The
    // generator never yields 0000, so Fn_NouvelIdentifiant can only return that one free value.
    void identifiantUnique()
    {
        // Every value but one of the random group is taken: the free one comes out.
        QStringList pris;
        // The first 15 characters are three groups and their trailing hyphen.
        const QString debut = Fn_CalculeIdentifiant(QStringLiteral("Dupont"), QStringLiteral("Jean")).left(15);
        for (int v = 1; v <= 65535; ++v)
            if (v != 0x1234) pris.append(debut + QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper());
        QCOMPARE(Fn_NouvelIdentifiant(QStringLiteral("Dupont"), QStringLiteral("Jean"), pris), debut + "1234");
    }

    // A login is the first letter of the first name followed by the family name, in lower case,
    // with accents removed and apostrophes, hyphens and spaces dropped. A clash is detected
    // regardless of case, so "JDupont" blocks jdupont. The number added counts upward past 9 into
    // two digits.
    void loggin_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QStringList>("utilises");
        QTest::addColumn<QString>("attendu");
        QStringList neuf = {QStringLiteral("jdupont")};
        for (int i = 1; i <= 9; ++i)
            neuf.append(QStringLiteral("jdupont%1").arg(i));
        QTest::newRow("premier") << "Dupont"
                                 << "Jean" << QStringList() << "jdupont";
        QTest::newRow("second") << "Dupont"
                                << "Jean" << QStringList{"JDupont"} << "jdupont1";
        QTest::newRow("troisième") << "Dupont"
                                   << "Jean" << QStringList{"jdupont", "jdupont1"} << "jdupont2";
        QTest::newRow("après 9 vient 10") << "Dupont"
                                          << "Jean" << neuf << "jdupont10";
        QTest::newRow("puis 11") << "Dupont"
                                 << "Jean" << (neuf << "jdupont10") << "jdupont11";
        QTest::newRow("apostrophe et tiret") << "d'Arc"
                                             << "Zoé-Léa" << QStringList() << "zdarc";
        QTest::newRow("accents") << "Bàçon"
                                 << "èlodie" << QStringList() << "ebacon";
        QTest::newRow("espaces autour") << " Le Gall "
                                        << " Yann" << QStringList() << "ylegall";
    }
    void loggin()
    {
        QFETCH(QString, nom);
        QFETCH(QString, prenom);
        QFETCH(QStringList, utilises);
        QTEST(Fn_NouveauLoggin(nom, prenom, utilises), "attendu");
    }

    // Outer spaces are trimmed, while inner spaces and accents are kept. Fn_IdentifiantDeChemin
    // must still find the identifier once slashes and backslashes in the names have been replaced.
    void nomDeFichier()
    {
        const QString id = QStringLiteral("B1E1-64B9-444A-0B7E");
        QCOMPARE(Fn_NomFichierMembre(QStringLiteral(" Dupont "), QStringLiteral("Jean "), id),
                 QStringLiteral("Lx_Dupont_Jean_B1E1-64B9-444A-0B7E.xml"));
        QCOMPARE(Fn_NomFichierMembre(QStringLiteral("Le Gall"), QStringLiteral("Zoé"), id),
                 QStringLiteral("Lx_Le Gall_Zoé_B1E1-64B9-444A-0B7E.xml"));
        // a name never climbs out of the members folder
        const QString n = Fn_NomFichierMembre(QStringLiteral("../../x"), QStringLiteral("a\\b"), id);
        QVERIFY(!n.contains(QLatin1Char('/')) && !n.contains(QLatin1Char('\\')));
        QCOMPARE(Fn_IdentifiantDeChemin(d() + n), id);
    }

    // Windows workstations sharing the folder must open every member file.
    void nomDeFichierPortable_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("fichier");
        // Characters that Windows forbids in file names each become an underscore, while
        // apostrophes and spaces stay. For example, "A:B*C?" gives "A_B_C_" and "<D>|E" gives
        // "_D__E".
        QTest::newRow("guillemets") << "O'Hara \"Zed\""
                                    << "Chloé"
                                    << "Lx_O'Hara _Zed__Chloé_B1E1-64B9-444A-0B7E.xml";
        QTest::newRow("ponctuation") << "A:B*C?"
                                     << "<D>|E"
                                     << "Lx_A_B_C___D__E_B1E1-64B9-444A-0B7E.xml";
    }
    void nomDeFichierPortable()
    {
        QFETCH(QString, nom);
        QFETCH(QString, prenom);
        QFETCH(QString, fichier);
        QCOMPARE(Fn_NomFichierMembre(nom, prenom, QStringLiteral("B1E1-64B9-444A-0B7E")), fichier);
    }

    // Only four groups of four upper-case hexadecimal digits make an
    // identifier, in a record as in a file name.
    void identifiants_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("valide");
        // Only the shape is checked. The 19-character path row has the right length but the wrong
        // form, the trailing newline fails because the whole text must match, and lower-case hex
        // is refused.
        QTest::newRow("forme de la suite") << "9913-4A3F-4C4A-0B7E" << true;
        QTest::newRow("anonyme") << "0000-0000-0000-0000" << true;
        QTest::newRow("chemin") << "../x/evil" << false;
        QTest::newRow("minuscules") << "9913-4a3f-4c4a-0b7e" << false;
        QTest::newRow("vide") << "" << false;
        QTest::newRow("saut de ligne final") << "9913-4A3F-4C4A-0B7E\n" << false;
        QTest::newRow("19 caractères sans la forme") << "../../../../etc/pas" << false;
        QTest::newRow("groupe de trois") << "9913-4A3F-4C4A-0B7" << false;
    }
    // The same text must be judged alike by the validity check and by extraction from a path built
    // as Lx_a_b_<text>.xml. An invalid identifier gives an empty string from the path.
    void identifiants()
    {
        QFETCH(QString, texte);
        QFETCH(bool, valide);
        QCOMPARE(Fn_IdentifiantValide(texte), valide);
        const QString fichier = d() + QStringLiteral("Lx_a_b_") + texte + QStringLiteral(".xml");
        QCOMPARE(Fn_IdentifiantDeChemin(fichier), valide ? texte : QString());
    }

    // The stored password is compared case-sensitively. An empty reply is accepted only when no
    // password is set. The generic password is matched regardless of case against the current
    // MotPasseGenerique, and an empty generic password matches nothing.
    void motsDePasse_data()
    {
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<QString>("motPasse");
        QTest::addColumn<QString>("generique");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("pas de mot de passe") << ""
                                             << ""
                                             << "MOULINAGE" << true;
        QTest::newRow("exact") << "Secret"
                               << "Secret"
                               << "MOULINAGE" << true;
        QTest::newRow("casse différente") << "secret"
                                          << "Secret"
                                          << "MOULINAGE" << false;
        QTest::newRow("annulé") << ""
                                << "Secret"
                                << "MOULINAGE" << false;
        QTest::newRow("générique en minuscules") << "moulinage"
                                                 << "Secret"
                                                 << "MOULINAGE" << true;
        QTest::newRow("générique mélangé") << "MouLinAge"
                                           << "Secret"
                                           << "MOULINAGE" << true;
        QTest::newRow("générique changé par réglage") << "moulinage"
                                                      << "Secret"
                                                      << "Tournesol" << false;
        QTest::newRow("nouveau générique") << "TOURNESOL"
                                           << "Secret"
                                           << "Tournesol" << true;
        QTest::newRow("générique vide ne vaut rien") << ""
                                                     << "Secret"
                                                     << "" << false;
    }
    void motsDePasse()
    {
        QFETCH(QString, reponse);
        QFETCH(QString, motPasse);
        QFETCH(QString, generique);
        // The generic password is a global, so it is set for each row and put back to its default
        // afterwards for the tests that follow.
        MotPasseGenerique = generique;
        QTEST(Fn_MotPasseAccepte(reponse, motPasse), "accepte");
        MotPasseGenerique = QString::fromUtf8(kMotPasseGeneriqueDefaut);
    }

    // Saving into a folder that does not exist must fail, and it must not create the folder.
    void ecritureImpossible()
    {
        FicheMembre f;
        f.champs[ChampNom] = QStringLiteral("Nouveau");
        QVERIFY(!Enregistrer(d() + QStringLiteral("absent/Lx_x.xml"), f));
        QVERIFY(!QFileInfo::exists(d() + QStringLiteral("absent")));
    }
};

// Generates a main that runs the suite under QCoreApplication, without a GUI. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestMembres)
#include "tst_membres.moc"
