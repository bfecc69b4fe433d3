// Rich-text box: loading, lock, RTF given back, printing.
#include "common/rtf/BoiteRTF.h"
#include "common/rtf/RtfEcrivain.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <set>

namespace
{

// The writer's header as text; the box's RTF output is expected to begin with it.
const QString kEnTete = QString::fromLatin1(RtfEcrivain::EnTete);

// Characters drawn in a PDF written by Qt: its fonts are cut down to the
// glyphs used, and their ToUnicode table says which.
std::set<char32_t> Fn_CaracteresDuPdf(const QString &chemin)
{
    // An unreadable file gives an empty set, so every presence check on it fails.
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray pdf = f.readAll();
    std::set<char32_t> resultat;
    qsizetype pos = 0;
    // Walks each "stream" … "endstream" pair. A CR and then an LF after the keyword are skipped,
    // so the data starts at its first byte.
    while ((pos = pdf.indexOf("stream", pos)) >= 0) {
        qsizetype debut = pos + 6;
        if (debut < pdf.size() && pdf[debut] == '\r') ++debut;
        if (debut < pdf.size() && pdf[debut] == '\n') ++debut;
        const qsizetype fin = pdf.indexOf("endstream", debut);
        if (fin < 0) break;
        // The next search starts past "endstream", whose own "stream" would otherwise be found
        // again.
        pos = fin + 9;
        // Qt writes the ToUnicode tables uncompressed
        const QByteArray donnees = pdf.mid(debut, fin - debut);
        if (!donnees.contains("begincmap")) continue;
        // lines "<code> <unicode>" (bfchar), "<from> <to> <unicode>" or "<from> <to> [<u1> <u2> ...]" (bfrange)
        static const QRegularExpression hexa(QStringLiteral("<([0-9A-Fa-f]+)>"));
        for (const QString &ligne : QString::fromLatin1(donnees).split(u'\n')) {
            QList<uint> n;
            for (auto it = hexa.globalMatch(ligne); it.hasNext();)
                n << it.next().captured(1).left(4).toUInt(nullptr, 16);
            // A bracketed bfrange lists one Unicode value per code, from the third token on.
            if (ligne.contains(u'['))
                for (qsizetype k = 2; k < n.size(); ++k)
                    resultat.insert(n[k]);
            else if (n.size() == 3)
                for (uint k = 0; k <= n[1] - n[0] && k < 256; ++k)
                    resultat.insert(n[2] + k);
            else if (n.size() == 2 && !ligne.contains(QStringLiteral("<0000> <FFFF>")))
                resultat.insert(n[1]);
        }
    }
    return resultat;
}

// Callers use .get() on the returned temporary, so the printer is destroyed at the end of that
// statement, before the PDF is read back.
std::unique_ptr<QPrinter> Fn_ImprimantePdf(const QString &chemin)
{
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(chemin);
    return p;
}

} // namespace

class TestBoiteRtf : public QObject
{
    Q_OBJECT
private slots:
    void chargeFichier();
    void verrou();
    void impressionSelection();
    void dialogueImpression_data();
    void dialogueImpression();
};

// The file holds the header, a Windows-1252 byte and the journal's size and colour codes. After
// loading, the cursor is at 0 and TexteRTF gives back the header, then the line with that byte
// escaped as \'e9.
void TestBoiteRtf::chargeFichier()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("Journal-LxJournal.rtf"));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kEnTete.toLatin1() +
            "\r\nTrouv\xE9s : 4\\par \r\nScore sur 10 : \\fs28\\b\\cf1 4,50\\fs20\\b0\\cf0 \\par \r\n}\r\n");
    f.close();

    BoiteRTF boite;
    QVERIFY(boite.ChargeFichier(chemin));
    QCOMPARE(boite.document()->firstBlock().text(), QString::fromUtf8("Trouvés : 4"));
    QCOMPARE(boite.textCursor().position(), 0);
    // what the box gives back is what it shows, the suite's header first
    const QString rtf = boite.TexteRTF();
    QVERIFY(rtf.startsWith(kEnTete + QStringLiteral("\r\nTrouv\\'e9s : 4\\par \r\n")));
    QVERIFY(rtf.endsWith(u'}'));
    // Loading the box's own output into another box reproduces the same plain text.
    BoiteRTF copie;
    copie.ChargeTexte(rtf);
    QCOMPARE(copie.toPlainText(), boite.toPlainText());

    // A missing file makes ChargeFichier fail and empties the box, even after an earlier
    // successful load.
    QVERIFY(!boite.ChargeFichier(dossier.filePath(QStringLiteral("absent.rtf"))));
    QVERIFY(boite.toPlainText().isEmpty());
    // Text that is not RTF is shown as it is.
    boite.ChargeTexte(QStringLiteral("pas du RTF"));
    QCOMPARE(boite.toPlainText(), QStringLiteral("pas du RTF"));
}

void TestBoiteRtf::verrou()
{
    BoiteRTF boite;
    boite.ChargeTexte(kEnTete + QStringLiteral("bonjour\\par }"));
    boite.Verrouille(true);
    boite.show();
    // The window must be exposed before key events are sent, or they would not reach the box.
    QVERIFY(QTest::qWaitForWindowExposed(&boite));
    boite.setFocus();
    // Typing and Delete on the locked box leave the first paragraph unchanged.
    QTest::keyClicks(&boite, QStringLiteral("xyz"));
    QTest::keyClick(&boite, Qt::Key_Delete);
    QCOMPARE(boite.document()->firstBlock().text(), QStringLiteral("bonjour"));
    QVERIFY(boite.Fn_Verrouillee());
    // locked, it can still be selected from the keyboard
    QTest::keyClick(&boite, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(boite.textCursor().selectedText(), QStringLiteral("bonjour"));

    // Unlocked, Home puts the cursor before "bonjour", the typed text lands there, and TexteRTF
    // reflects the edit.
    boite.Verrouille(false);
    QTest::keyClick(&boite, Qt::Key_Home);
    QTest::keyClicks(&boite, QStringLiteral("A "));
    QCOMPARE(boite.document()->firstBlock().text(), QStringLiteral("A bonjour"));
    QVERIFY(boite.TexteRTF().contains(QStringLiteral("A bonjour\\par ")));
}

// The printed selection holds only the selected text, with its formats.
void TestBoiteRtf::impressionSelection()
{
    BoiteRTF boite;
    // Three paragraphs; only "DEF" carries colour 2, which reads as green.
    boite.ChargeTexte(kEnTete + QStringLiteral("ABC\\par \r\nScore : \\cf2 DEF\\cf0 \\par \r\nXYZ qwv\\par \r\n}"));
    QTextCursor c = boite.document()->find(QStringLiteral("DEF"));
    // The selection runs from the start of "ABC" to the end of "DEF", across one paragraph mark,
    // and leaves "XYZ qwv" out.
    c.setPosition(boite.document()->find(QStringLiteral("ABC")).selectionStart(), QTextCursor::MoveAnchor);
    c.setPosition(boite.document()->find(QStringLiteral("DEF")).selectionEnd(), QTextCursor::KeepAnchor);
    boite.setTextCursor(c);
    QVERIFY(boite.Fn_ASelection());

    // The document built from the selection keeps the paragraph break and the colour of "DEF".
    const auto doc = boite.Fn_DocumentAImprimer(true);
    QCOMPARE(doc->toPlainText(), QStringLiteral("ABC\nScore : DEF"));
    const QTextCursor def = doc->find(QStringLiteral("DEF"));
    QCOMPARE(def.charFormat().foreground().color(), QColor(0, 128, 0));

    QTemporaryDir dossier;
    const QString selection = dossier.filePath(QStringLiteral("selection.pdf"));
    // Both PDFs are printed from the same box state, and their glyph sets are compared below.
    boite.ImprimeSelection(Fn_ImprimantePdf(selection).get());
    const QString tout = dossier.filePath(QStringLiteral("tout.pdf"));
    boite.ImprimeTout(Fn_ImprimantePdf(tout).get());

    const auto dansSelection = Fn_CaracteresDuPdf(selection);
    const auto dansTout = Fn_CaracteresDuPdf(tout);
    // A U"..." literal ends with a null character, which the check skips. No letter of "XYZqwv"
    // occurs in "ABC", "Score" or "DEF", so their absence from the selection print shows that the
    // third paragraph was left out.
    for (char32_t attendu : U"ABCDEFScore")
        if (attendu) {
            QVERIFY2(dansSelection.count(attendu), qPrintable(QString(QChar(attendu))));
            QVERIFY(dansTout.count(attendu));
        }
    for (char32_t absent : U"XYZqwv")
        if (absent) {
            QVERIFY2(!dansSelection.count(absent), qPrintable(QString(QChar(absent))));
            QVERIFY2(dansTout.count(absent), qPrintable(QString(QChar(absent))));
        }

    // with nothing selected, "the selection" is the whole document
    c.clearSelection();
    // With the selection cleared and set back on the box, printing "the selection" yields the
    // whole text.
    boite.setTextCursor(c);
    QCOMPARE(boite.Fn_DocumentAImprimer(true)->toPlainText(), boite.toPlainText());
}

void TestBoiteRtf::dialogueImpression_data()
{
    QTest::addColumn<bool>("selection");
    QTest::newRow("avec sélection") << true;
    QTest::newRow("sans sélection") << false;
}

// The dialog offers no page choice; the selection is preselected there when
// there is one. Cancelled, it prints nothing.
void TestBoiteRtf::dialogueImpression()
{
    QFETCH(bool, selection);
    BoiteRTF boite;
    boite.ChargeTexte(kEnTete + QStringLiteral("un deux\\par }"));
    if (selection) {
        QTextCursor c = boite.document()->find(QStringLiteral("deux"));
        boite.setTextCursor(c);
    }
    bool vu = false;
    // Runs while Imprime's modal dialog is open: it checks the dialog's name and options, then
    // rejects it. A failing QCOMPARE only returns from this lambda, leaving the dialog open for
    // the fallback timer.
    QTimer::singleShot(50, this, [&] {
        auto *dialogue = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialogue) return;
        vu = true;
        QCOMPARE(dialogue->objectName(), QStringLiteral("DialogueImpression"));
        QVERIFY(!dialogue->testOption(QAbstractPrintDialog::PrintPageRange));
        QCOMPARE(dialogue->testOption(QAbstractPrintDialog::PrintSelection), selection);
        QCOMPARE(dialogue->printRange() == QAbstractPrintDialog::Selection, selection);
        dialogue->reject();
    });
    // Closes any modal window still open after five seconds, so a dialog that was never rejected
    // cannot block the test.
    QTimer::singleShot(5000, this, [] {
        if (auto *w = QApplication::activeModalWidget()) w->close();
    });
    // A cancelled dialog makes Imprime return false. vu proves that the first timer actually found
    // the dialog.
    QVERIFY(!boite.Imprime(nullptr, true));
    QVERIFY(vu);
}

QTEST_MAIN(TestBoiteRtf)
#include "tst_boitertf.moc"
