// RTF reader and writer: fragments of the results reports, a word processor
// document, round trip, malformed inputs.
#include "common/rtf/RtfEcrivain.h"
#include "common/rtf/RtfLecteur.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace
{

// The writer's header, used as the start of most test inputs.
const QString kEnTete = QString::fromLatin1(RtfEcrivain::EnTete);

// Decodes a C string of Windows-1252 bytes through the reader's own conversion, so non-ASCII bytes
// in literals reach the reader as a file's bytes would.
QString Fn_Octets(const char *cp1252) { return RtfLecteur::Fn_TexteDepuisOctets(QByteArray(cp1252)); }

// Header, CRLF, body, closing brace; kEnTete unless another header is given.
QString Fn_Document(const QString &corps, const QString &enTete = kEnTete)
{
    // as in the journal: the header alone on its line
    return enTete + QStringLiteral("\r\n") + corps + u'}';
}

// One string per block, the final empty block included.
QStringList Fn_Paragraphes(const QTextDocument &doc)
{
    QStringList l;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        l << b.text();
    return l;
}

// Format of the last character of the first occurrence of texte.
QTextCharFormat Fn_FormatDe(const QTextDocument &doc, const QString &texte)
{
    // The search is case-sensitive. A cursor holding a selection reports the format of the
    // character before its position, which is the last matched character, so a probe must end
    // inside the run it tests. Text that is not found gives an invalid format, which callers
    // check.
    const QTextCursor c = doc.find(texte, 0, QTextDocument::FindCaseSensitively);
    if (c.isNull()) return {};
    return c.charFormat();
}

// Description of the paragraphs and text fragments, to compare two documents.
QStringList Fn_Resume(const QTextDocument &doc)
{
    // One line per block: horizontal alignment, left margin and first-line indent scaled by 15 and
    // rounded, the same scale as the indent checks in documentTraitementDeTexte. One <...> item
    // per fragment follows.
    QStringList l;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat p = b.blockFormat();
        QString ligne = QStringLiteral("[%1 %2 %3]")
                            .arg(int(p.alignment() & Qt::AlignHorizontal_Mask))
                            .arg(qRound(p.leftMargin() * 15))
                            .arg(qRound(p.textIndent() * 15));
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // Family, size and style flags are always listed. Foreground and background names
            // appear only when the property is set, so an absent colour differs from an explicit
            // black.
            ligne += QStringLiteral("<%1|%2|%3%4%5%6|%7|%8>")
                         .arg(it.fragment().text(), f.fontFamilies().toStringList().value(0))
                         .arg(f.fontPointSize())
                         .arg(f.fontWeight() >= QFont::DemiBold ? "b" : "")
                         .arg(f.fontItalic() ? "i" : "")
                         .arg(f.fontUnderline() ? "u" : "")
                         .arg(f.fontStrikeOut() ? "s" : "")
                         .arg(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : "")
                         .arg(f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color().name() : "");
        }
        l << ligne;
    }
    return l;
}

// A text fragment merged with its neighbours of the same format changes
// nothing: text and format are compared character by character.
QStringList Fn_ResumeParCaractere(const QTextDocument &doc)
{
    QStringList l;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString ligne;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // Same key as Fn_Resume minus the background, repeated for each character. Documents
            // split into different fragments still compare equal this way.
            const QString cle =
                QStringLiteral("%1|%2|%3%4%5%6|%7")
                    .arg(f.fontFamilies().toStringList().value(0))
                    .arg(f.fontPointSize())
                    .arg(f.fontWeight() >= QFont::DemiBold ? "b" : "")
                    .arg(f.fontItalic() ? "i" : "")
                    .arg(f.fontUnderline() ? "u" : "")
                    .arg(f.fontStrikeOut() ? "s" : "")
                    .arg(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : "");
            for (QChar c : it.fragment().text())
                ligne += c + cle + u';';
        }
        l << ligne;
    }
    return l;
}

QString Fn_LitFichier(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // An unreadable file gives an empty string, which Charge reads as non-RTF empty text.
    return RtfLecteur::Fn_TexteDepuisOctets(f.readAll());
}

} // namespace

class TestRtf : public QObject
{
    Q_OBJECT
private slots:
    void fragmentsDesBilans_data();
    void fragmentsDesBilans();
    void bilanComplet();
    void documentTraitementDeTexte();
    void allerRetour_data();
    void allerRetour();
    void ecritureDuJournal();
    void echappement_data();
    void echappement();
    void malforme_data();
    void malforme();
    void imbricationProfonde();
    void corpus();
};

void TestRtf::fragmentsDesBilans_data()
{
    QTest::addColumn<QString>("enTete");
    QTest::addColumn<QString>("corps");
    QTest::addColumn<QString>("paragraphe"); // text of the first paragraph
    QTest::addColumn<QString>("sonde");      // fragment whose format is checked
    QTest::addColumn<QColor>("couleur");     // invalid: default text colour
    QTest::addColumn<bool>("gras");
    QTest::addColumn<bool>("italique");
    QTest::addColumn<double>("points");

    // The header's last two characters replaced by 18: text under it is read at 9 points, as the
    // "journal en 9 points" row expects.
    const QString enTete18 = kEnTete.left(kEnTete.size() - 2) + QStringLiteral("18");
    // An invalid colour means the probe must have no foreground property at all.
    const QColor aucune, rouge(255, 0, 0), vert(0, 128, 0);
    QTest::newRow("date et marque d'évaluation")
        << kEnTete << Fn_Octets("jeudi 14 mars 2024  \\u Evaluation \\u0 \\par \r\nLivre - Tome\\par \r\n")
        << "jeudi 14 mars 2024  Evaluation "
        << "Evaluation" << aucune << false << false << 10.0;
    // \fs takes half-points: \fs22 gives 11 points.
    QTest::newRow("titre") << kEnTete << "\\fs22\\b Les noms - Le pluriel\\fs20\\b0 \\par \r\n"
                           << "Les noms - Le pluriel"
                           << "pluriel" << aucune << true << false << 11.0;
    QTest::newRow("descriptif") << kEnTete << "Descriptif :\\i Accorder les noms\\i0 \\par \r\n"
                                << "Descriptif :Accorder les noms"
                                << "Accorder" << aucune << false << true << 10.0;
    // \i opened in the first paragraph carries over the \par, but only the first paragraph's text
    // is compared.
    QTest::newRow("consigne de page") << kEnTete
                                      << Fn_Octets("Page n\xB0 1\\i  - Relis bien\\par \r\net corrige\\i0\\par \r\n")
                                      << QString::fromUtf8("Page n° 1 - Relis bien") << "Relis" << aucune << false
                                      << true << 10.0;
    // The space after \cf1 ends the control word and is dropped, and the second space stays, so
    // one space follows the colon. In "abandon" the same rule leaves two spaces after "===>".
    QTest::newRow("erreurs en rouge") << kEnTete << " ===> Erreur sur :\\cf1  chevaux - bijoux\\cf0\\par \r\n"
                                      << " ===> Erreur sur : chevaux - bijoux"
                                      << "bijoux" << rouge << false << false << 10.0;
    QTest::newRow("abandon") << kEnTete << " ===> \\cf1  Abandon sur cette feuille\\cf0\\par \r\n"
                             << " ===>  Abandon sur cette feuille"
                             << "Abandon" << rouge << false << false << 10.0;
    // The probe is in the second paragraph, after \cf0, so it has no foreground property.
    QTest::newRow("texte après cf0") << kEnTete << " ===> Oubli sur :\\cf1  lac\\cf0\\par \r\nA trouver : 2\\par \r\n"
                                     << " ===> Oubli sur : lac"
                                     << "A trouver" << aucune << false << false << 10.0;
    QTest::newRow("score vert") << kEnTete << "Score sur 10 : \\fs28\\b\\cf2 6,20\\fs20\\b0\\cf0 \\par \r\n"
                                << "Score sur 10 : 6,20"
                                << "6,20" << vert << true << false << 14.0;
    QTest::newRow("score rouge") << kEnTete << "Score sur 10 : \\fs28\\b\\cf1 4,50\\fs20\\b0\\cf0 \\par \r\n"
                                 << "Score sur 10 : 4,50"
                                 << "4,50" << rouge << true << false << 14.0;
    QTest::newRow("règle de fin") << kEnTete << "\\fs24\\b ========================================\\fs20\\b0\\par \r\n"
                                  << QString(40, u'=') << "=====" << aucune << true << false << 12.0;
    QTest::newRow("accents Windows-1252")
        << kEnTete << Fn_Octets("A trouver : 5 - Trouv\xE9s : 4 - Erreurs : 1\\par \r\n")
        << QString::fromUtf8("A trouver : 5 - Trouvés : 4 - Erreurs : 1") << "Erreurs" << aucune << false << false
        << 10.0;
    QTest::newRow("accents \\'hh")
        << kEnTete << "Dur\\'e9e : 03:25  - Ce travail ne fait pas l'objet d'un bilan chiffr\\'e9.\\par \r\n"
        << QString::fromUtf8("Durée : 03:25  - Ce travail ne fait pas l'objet d'un bilan chiffré.") << "Durée" << aucune
        << false << false << 10.0;
    // "Score" comes before \fs28, so it keeps the 9-point header size.
    QTest::newRow("journal en 9 points") << enTete18
                                         << "Score sur 10 : \\fs28\\b\\cf2 10,00\\fs20\\b0\\cf0 \\par \r\nfin\\par \r\n"
                                         << "Score sur 10 : 10,00"
                                         << "Score" << aucune << false << false << 9.0;
    // \fs16, set at the end of the first paragraph, still holds in the second, so the bold "Livre
    // / Tome" is 8 points.
    QTest::newRow("détail du relevé")
        << kEnTete << "\\fs18\\b Le pluriel - Trous\\fs16\\b0 \\par \r\n\\b Livre / Tome / C / S\\b0\\par \r\n"
        << "Le pluriel - Trous"
        << "Livre / Tome" << aucune << true << false << 8.0;
    // Of the six spaces after \b0, the first ends the control word and five remain. "Items"
    // precedes the next \b, so it is not bold.
    QTest::newRow("chiffres du relevé") << kEnTete << "Date : \\b 2024-03-14\\b0      Items : \\b 5\\b0 \\par \r\n"
                                        << "Date : 2024-03-14     Items : 5"
                                        << "Items" << aucune << false << false << 10.0;
    QTest::newRow("référence") << kEnTete
                               << Fn_Octets("\\i R\xE9"
                                            "f\xE9rence : Stat. nationales\\i0 \\par \r\n")
                               << QString::fromUtf8("Référence : Stat. nationales") << "Stat." << aucune << false
                               << true << 10.0;
}

void TestRtf::fragmentsDesBilans()
{
    QFETCH(QString, enTete);
    QFETCH(QString, corps);
    QFETCH(QString, paragraphe);
    QFETCH(QString, sonde);
    QFETCH(QColor, couleur);
    QFETCH(bool, gras);
    QFETCH(bool, italique);
    QFETCH(double, points);

    QTextDocument doc;
    // Every row must be recognised as RTF.
    QVERIFY(RtfLecteur::Charge(doc, Fn_Document(corps, enTete)));
    QCOMPARE(Fn_Paragraphes(doc).value(0), paragraphe);
    const QTextCharFormat f = Fn_FormatDe(doc, sonde);
    QVERIFY2(f.isValid(), qPrintable(sonde));
    QCOMPARE(f.fontFamilies().toStringList(), QStringList{"Arial"});
    // A foreground property must exist exactly when the row gives a valid colour.
    QCOMPARE(f.hasProperty(QTextFormat::ForegroundBrush), couleur.isValid());
    if (couleur.isValid()) QCOMPARE(f.foreground().color(), couleur);
    // Bold means any weight from DemiBold up.
    QCOMPARE(f.fontWeight() >= QFont::DemiBold, gras);
    QCOMPARE(f.fontItalic(), italique);
    QCOMPARE(f.fontPointSize(), points);
    QVERIFY(!f.fontUnderline());
}

// A whole results report, as the journal receives it: one paragraph per line.
void TestRtf::bilanComplet()
{
    const QString corps = Fn_Octets("jeudi 14 mars 2024\\par \r\n"
                                    "Livre - Tome\\par \r\n"
                                    "\\fs22\\b Titre - Le pluriel\\fs20\\b0 \\par \r\n"
                                    "--------------------------------------------------\\par \r\n"
                                    "Page n\xB0 1\\par \r\n"
                                    " ===> Erreur sur :\\cf1  chevaux\\cf0\\par \r\n"
                                    "A trouver : 5 - Trouv\xE9s : 4 - Erreurs : 1\\par \r\n"
                                    "==================================================\\par \r\n"
                                    "Dur\xE9"
                                    "e : 03:25\\par \r\n"
                                    "Score sur 10 : \\fs28\\b\\cf2 8,00\\fs20\\b0\\cf0 \\par \r\n"
                                    "\\fs24\\b ========================================\\fs20\\b0\\par \r\n");
    QTextDocument doc;
    RtfLecteur::Charge(doc, Fn_Document(corps));
    const QStringList p = Fn_Paragraphes(doc);
    // Eleven \par marks make eleven paragraphs plus the empty one after the last mark.
    QCOMPARE(p.size(), 12); // 11 lines and the empty paragraph after the last mark
    QCOMPARE(p[3], QString(50, u'-'));
    QCOMPARE(p[8], QString::fromUtf8("Durée : 03:25"));
    QCOMPARE(p[11], QString());
    // paragraph marks keep the current size: the final empty line is in 10 points
    QCOMPARE(doc.lastBlock().charFormat().fontPointSize(), 10.0);
    // "chevaux" in red, the rest of the line not
    QCOMPARE(Fn_FormatDe(doc, "chevaux").foreground().color(), QColor(255, 0, 0));
    // \cf0 removes the foreground property instead of setting a colour.
    QVERIFY(!Fn_FormatDe(doc, "Erreur").hasProperty(QTextFormat::ForegroundBrush));
    QVERIFY(!Fn_FormatDe(doc, "Dur").hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(Fn_FormatDe(doc, "Dur").fontWeight(), int(QFont::Normal));
}

void TestRtf::documentTraitementDeTexte()
{
    QTextDocument doc;
    // LX_RTF_FIXTURES must expand to a string literal, joined here with the file name.
    QVERIFY(RtfLecteur::Charge(doc, Fn_LitFichier(LX_RTF_FIXTURES "traitement.rtf")));
    // \tab is read as a tab character and \line as U+2028, and the document ends with an empty
    // paragraph.
    const QStringList attendu{"Le pluriel des noms",
                              QString::fromUtf8("On écrit un cheval, des chevaux, et non des chevals."),
                              QString::fromUtf8("Rouge, vert et bleu.\tFin\u2028suite de la ligne"),
                              QString::fromUtf8("Retrait : € 5 … — tiret"),
                              "le lien",
                              "petit grand",
                              ""};
    QCOMPARE(Fn_Paragraphes(doc), attendu);

    const QTextCharFormat titre = Fn_FormatDe(doc, "pluriel des");
    QCOMPARE(titre.fontFamilies().toStringList(), QStringList{"Times New Roman"});
    QCOMPARE(titre.fontPointSize(), 16.0);
    QVERIFY(titre.fontWeight() >= QFont::DemiBold);
    QCOMPARE(doc.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    QCOMPARE(Fn_FormatDe(doc, "On").fontFamilies().toStringList(), QStringList{"Calibri"});
    QCOMPARE(Fn_FormatDe(doc, "On").fontWeight(), int(QFont::Normal));
    QVERIFY(Fn_FormatDe(doc, "un cheval").fontItalic());
    QVERIFY(Fn_FormatDe(doc, "chevaux").fontUnderline());
    QVERIFY(Fn_FormatDe(doc, "chevals").fontStrikeOut());
    // The match "chevals." ends on the full stop, outside the struck run, so strike-out stops
    // before it.
    QVERIFY(!Fn_FormatDe(doc, "chevals.").fontStrikeOut());
    QCOMPARE(Fn_FormatDe(doc, "Rouge").foreground().color(), QColor(255, 0, 0));
    QCOMPARE(Fn_FormatDe(doc, "vert").foreground().color(), QColor(0, 128, 0));
    QCOMPARE(Fn_FormatDe(doc, "bleu").foreground().color(), QColor(0, 0, 255));
    QCOMPARE(Fn_FormatDe(doc, "le lien").foreground().color(), QColor(0, 0, 255));

    const QTextBlock retrait = doc.findBlockByNumber(3);
    // On Fn_Resume's scale this is a 720 left margin with a -360 hanging indent.
    QCOMPARE(qRound(retrait.blockFormat().leftMargin() * 15), 720);
    QCOMPARE(qRound(retrait.blockFormat().textIndent() * 15), -360);
    const QTextBlock droite = doc.findBlockByNumber(5);
    QCOMPARE(droite.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(Fn_FormatDe(doc, "petit").fontPointSize(), 8.0);
    QCOMPARE(Fn_FormatDe(doc, "grand").fontPointSize(), 14.0);
}

void TestRtf::allerRetour_data()
{
    QTest::addColumn<QString>("rtf");
    // The rows cover the word-processor fixture, a group holding \'9c, characters needing escapes
    // together with \super and \highlight, and extra font and colour tables with paragraph
    // settings.
    QTest::newRow("traitement de texte") << Fn_LitFichier(LX_RTF_FIXTURES "traitement.rtf");
    QTest::newRow("bilan") << Fn_Document(Fn_Octets("jeudi 14 mars 2024  \\u Evaluation \\u0 \\par \r\n"
                                                    "\\fs22\\b Titre\\fs20\\b0 \\par \r\n"
                                                    " ===> Erreur sur :\\cf1  Ch\xE2teau - {\\'9c}uvre\\cf0\\par \r\n"
                                                    "Score sur 10 : \\fs28\\b\\cf1 4,50\\fs20\\b0\\cf0 \\par \r\n"));
    QTest::newRow("caractères à échapper")
        << Fn_Document("a\\\\b\\{c\\}d\\~e\\tab f\\line g \\u937?\\u-10179?\\u-8704? \\super 2\\nosupersub "
                       "{\\highlight1 surligné}\\par \r\nsans marque finale");
    QTest::newRow("polices et couleurs en plus")
        << QString("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Comic Sans MS;}{\\f2 Courier New;}}"
                   "{\\colortbl;\\red1\\green2\\blue3;\\red0\\green128\\blue0;\\red255\\green0\\blue0;}"
                   "\\f1\\cf1 un \\f2\\cf3 deux\\cf2\\f0  trois\\par\\qc\\li300\\fi-150\\sb100 centr\\'e9}");
}

// Read, write, read again: text, paragraphs and formats stay.
void TestRtf::allerRetour()
{
    QFETCH(QString, rtf);
    QTextDocument premier;
    RtfLecteur::Charge(premier, rtf);
    const QString ecrit = RtfEcrivain::Fn_TexteRTF(premier);
    // Written RTF must be pure ASCII, so every other character has to be escaped.
    for (QChar c : ecrit)
        QVERIFY2(c.unicode() < 0x80, "le RTF écrit doit être en ASCII");
    QTextDocument second;
    // The written text must itself be recognised as RTF.
    QVERIFY(RtfLecteur::Charge(second, ecrit));
    QCOMPARE(second.toPlainText(), premier.toPlainText());
    // Character formats are compared per character, since fragment boundaries may differ. Block
    // formats are compared through the bracketed part of Fn_Resume only.
    QCOMPARE(Fn_ResumeParCaractere(second), Fn_ResumeParCaractere(premier));
    QCOMPARE(Fn_Resume(second).size(), Fn_Resume(premier).size());
    for (int k = 0; k < premier.blockCount(); ++k)
        QCOMPARE(Fn_Resume(second)[k].section(u']', 0, 0), Fn_Resume(premier)[k].section(u']', 0, 0));
    // and writing is stable
    QCOMPARE(RtfEcrivain::Fn_TexteRTF(second), ecrit);
}

// The journal written again after deletions: same header on the first line,
// one paragraph per line, what remains read back as it was.
void TestRtf::ecritureDuJournal()
{
    const QString corps = Fn_Octets("un\\par \r\n\\fs22\\b deux\\fs20\\b0 \\par \r\n"
                                    "Score sur 10 : \\fs28\\b\\cf2 6,20\\fs20\\b0\\cf0 \\par \r\ntrois\\par \r\n");
    QTextDocument doc;
    RtfLecteur::Charge(doc, Fn_Document(corps));
    // The cursor starts at the "deux" block; moving to the next block with KeepAnchor selects that
    // block and its separator. Four blocks remain: "un", the score, "trois" and an empty one.
    QTextCursor c(doc.findBlockByNumber(1));
    c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    c.removeSelectedText(); // "deux" and its paragraph mark

    const QString ecrit = RtfEcrivain::Fn_TexteRTF(doc);
    const QStringList lignes = ecrit.split(QStringLiteral("\r\n"));
    QCOMPARE(lignes.first(), kEnTete);
    QCOMPARE(lignes.last(), QStringLiteral("}"));
    // The final empty block adds no line of its own. The \par ending "trois" recreates it on
    // reading, as the list below shows.
    QCOMPARE(lignes.size(), 5); // header, 3 paragraphs, "}"
    for (int k = 1; k < 4; ++k)
        QVERIFY2(lignes[k].endsWith(QStringLiteral("\\par ")), qPrintable(lignes[k]));

    QTextDocument relu;
    RtfLecteur::Charge(relu, ecrit);
    QCOMPARE(Fn_Paragraphes(relu), (QStringList{"un", "Score sur 10 : 6,20", "trois", ""}));
    const QTextCharFormat score = Fn_FormatDe(relu, "6,20");
    QCOMPARE(score.foreground().color(), QColor(0, 128, 0));
    QCOMPARE(score.fontPointSize(), 14.0);
    QVERIFY(!Fn_FormatDe(relu, "trois").hasProperty(QTextFormat::ForegroundBrush));
}

void TestRtf::echappement_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("rtf");
    QTest::newRow("symboles") << "a\\b{c}d"
                              << "a\\\\b\\{c\\}d";
    QTest::newRow("Windows-1252") << QString::fromUtf8("é€œ…") << "\\'e9\\'80\\'9c\\'85";
    QTest::newRow("hors page de code") << QString::fromUtf8("Ωx😀") << "\\u937?x\\u-10179?\\u-8704?";
    QTest::newRow("tabulation, saut, espace insécable")
        << QString::fromUtf8("a\tb\u2028c\u00A0d") << "a\\tab b\\line c\\~d";
    // Control characters and U+FFFC are dropped by the writer.
    QTest::newRow("caractères de contrôle") << QString::fromUtf8("a\u0001\u007F\uFFFCb") << "ab";
}

void TestRtf::echappement()
{
    QFETCH(QString, texte);
    QFETCH(QString, rtf);
    QCOMPARE(RtfEcrivain::Fn_EchappeTexte(texte), rtf);
    QTextDocument doc;
    // A bare "{\rtf1 " opening with no header. Reading the escape back gives the text minus the
    // dropped characters.
    RtfLecteur::Charge(doc, "{\\rtf1 " + rtf + u'}');
    QString attendu = texte;
    attendu.remove(QChar(1)).remove(QChar(0x7F)).remove(QChar(0xFFFC));
    QCOMPARE(doc.firstBlock().text(), attendu);
}

void TestRtf::malforme_data()
{
    QTest::addColumn<QString>("entree");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("estRtf");
    // Empty input is not RTF and leaves an empty document.
    QTest::newRow("vide") << ""
                          << "" << false;
    // Not RTF, so it is loaded as plain text: CRLF becomes one newline, and braces and backslashes
    // are kept.
    QTest::newRow("pas du RTF") << "Bonjour\r\nle {monde} \\par"
                                << "Bonjour\nle {monde} \\par" << false;
    // In plain text too, 0x0F and U+FFFC are dropped and the lone surrogate U+D800 becomes U+FFFD.
    QTest::newRow("texte brut avec contrôles") << QString("{x}") + QChar(0x0F) + QChar(0xFFFC) + QChar(0xD800) + "\\par"
                                               << QString::fromUtf8("{x}\uFFFD\\par") << false;
    // A BOM and whitespace before "{\rtf" are skipped.
    QTest::newRow("BOM et blancs") << QString::fromUtf8("\uFEFF  \r\n{\\rtf1 ok}") << "ok" << true;
    // Groups still open at the end of input keep their text.
    QTest::newRow("accolade ouverte") << "{\\rtf1 abc {\\b def"
                                      << "abc def" << true;
    // Once the outer group has closed, everything after it is ignored.
    QTest::newRow("accolade en trop") << "{\\rtf1 abc}} def"
                                      << "abc" << true;
    QTest::newRow("texte après la fin") << "{\\rtf1 abc}{\\b def}"
                                        << "abc" << true;
    // \' reads up to two hex digits. With none, nothing is added; with one, it is consumed and
    // dropped. A non-hex character stays as text, so "\'zz" yields "zz" and "\'4x" yields "x".
    QTest::newRow("\\' tronqué") << "{\\rtf1 abc\\'"
                                 << "abc" << true;
    QTest::newRow("\\' à un chiffre") << "{\\rtf1 abc\\'4"
                                      << "abc" << true;
    QTest::newRow("\\' non hexadécimal") << "{\\rtf1 a\\'zzb\\'4xc}"
                                         << "azzbxc" << true;
    QTest::newRow("barre oblique finale") << "{\\rtf1 abc\\"
                                          << "abc" << true;
    QTest::newRow("nombres énormes ou négatifs")
        << "{\\rtf1\\fs999999999999999999 a\\li-99999999999 b\\u99999999999 xc\\cf-5 d\\f-2147483648 "
           "e\\uc-3 f\\uc99999 \\u233 ghij\\fs-4 k\\fs0 l}"
        << QString::fromUtf8("abcdefé") << true;
    // Unknown control words, even one 100 letters long, are dropped together with their delimiter
    // space.
    QTest::newRow("mots inconnus") << "{\\rtf1 a\\foobar b\\zzz123 c\\" + QString(100, u'x') + " d}"
                                   << "abcd" << true;
    // \bin4 skips four raw characters, here "{}\}", without reading them as braces or escapes.
    // Negative and zero counts skip nothing.
    QTest::newRow("\\bin") << "{\\rtf1 a\\bin4 {}\\}b\\bin-5 c\\bin0 d}"
                           << "abcd" << true;
    // A \bin count past the end of input stops at the end.
    QTest::newRow("\\bin au-delà de la fin") << "{\\rtf1 a\\bin999999 zzz"
                                             << "a" << true;
    QTest::newRow("\\u sans remplacement")
        << "{\\rtf1\\uc1 caf\\u233?s {\\u233}x \\uc0\\u234 y}" << QString::fromUtf8("cafés éx êy") << true;
    QTest::newRow("\\ucN") << "{\\rtf1\\uc2 a\\u8364\\'80\\'80b\\u8364 xyc}" << QString::fromUtf8("a€b€c") << true;
    // Each half of the surrogate pair stands alone here, separated by z, so each becomes U+FFFD.
    QTest::newRow("demi-paire de substitution")
        << "{\\rtf1 \\u-10179?z\\u-8704?}" << QString::fromUtf8("\uFFFDz\uFFFD") << true;
    // \* destinations, \pict groups and \v text are all left out.
    QTest::newRow("destinations ignorées") << "{\\rtf1 a{\\*\\foo cach\\'e9}b{\\pict 0102ab}c{\\v d}e}"
                                           << "abce" << true;
    // Input that ends inside the font table is still RTF and yields no text.
    QTest::newRow("tables tronquées") << "{\\rtf1{\\fonttbl{\\f0 Ari"
                                      << "" << true;
    // Out-of-range colour components and an index past the table both keep the text.
    QTest::newRow("couleur hors table") << "{\\rtf1{\\colortbl;\\red300\\green-4;}\\cf1 a\\cf7 b}"
                                        << "ab" << true;
    // NUL and BEL are dropped, and U+2029 starts a new paragraph.
    QTest::newRow("nul et contrôles") << QString("{\\rtf1 a") + QChar(0) + u'b' + QChar(7) + u'c' + QChar(0x2029) + "d}"
                                      << "abc\nd" << true;
}

void TestRtf::malforme()
{
    QFETCH(QString, entree);
    QFETCH(QString, texte);
    QFETCH(bool, estRtf);
    QTextDocument doc;
    QCOMPARE(RtfLecteur::Charge(doc, entree), estRtf);
    QCOMPARE(doc.toPlainText(), texte);
    // what was read is written and read again
    QTextDocument relu;
    // Whatever was read must survive writing and reading again, as plain text.
    RtfLecteur::Charge(relu, RtfEcrivain::Fn_TexteRTF(doc));
    QCOMPARE(relu.toPlainText(), texte);
}

void TestRtf::imbricationProfonde()
{
    const int n = 100000;
    QTextDocument doc;
    // 100000 levels exceed ProfondeurMax, yet the bold group still closes and " y" is read at the
    // outer level.
    RtfLecteur::Charge(doc, "{\\rtf1 " + QString(n, u'{') + "\\b x" + QString(n, u'}') + " y}");
    QCOMPARE(doc.toPlainText(), QStringLiteral("x y"));
    // Braces never closed before the end of input: the text after them is kept.
    RtfLecteur::Charge(doc, "{\\rtf1 a" + QString(n, u'{') + "b");
    QCOMPARE(doc.toPlainText(), QStringLiteral("ab"));
    // The first '}' closes the \rtf1 group, and everything after it is ignored.
    RtfLecteur::Charge(doc, "{\\rtf1 a" + QString(n, u'}') + "b");
    QCOMPARE(doc.toPlainText(), QStringLiteral("a"));
}

// Inputs found by fuzzing: they must break nothing any more.
void TestRtf::corpus()
{
    const QDir dossier(QStringLiteral(LX_RTF_CORPUS));
    const QStringList fichiers = dossier.entryList(QDir::Files);
    // An empty corpus would let the loop pass without checking anything, so it counts as a
    // failure.
    QVERIFY(!fichiers.isEmpty());
    for (const QString &nom : fichiers) {
        QTextDocument doc;
        RtfLecteur::Charge(doc, Fn_LitFichier(dossier.filePath(nom)));
        QTextDocument relu;
        RtfLecteur::Charge(relu, RtfEcrivain::Fn_TexteRTF(doc));
        // The file name goes into the failure message, to find the input that broke the round
        // trip.
        QVERIFY2(relu.toPlainText() == doc.toPlainText(), qPrintable(nom));
    }
}

QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
