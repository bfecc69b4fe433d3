// libFuzzer target of the RTF reader: reads, writes, reads again; the text
// must survive the round trip.
#include "common/rtf/RtfEcrivain.h"
#include "common/rtf/RtfLecteur.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

// Sets the offscreen platform before the static QGuiApplication is built, so text documents can
// lay out without a display; being static, the application object lives through every later input.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

// The bytes go through the reader's own code-page conversion, are loaded, written and loaded
// again. Charge's result is ignored, because non-RTF input is still loaded as plain text.
// Differing plain text calls abort, which libFuzzer records as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t taille)
{
    const QString texte = RtfLecteur::Fn_TexteDepuisOctets(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(taille)));
    QTextDocument doc;
    RtfLecteur::Charge(doc, texte);
    const QString ecrit = RtfEcrivain::Fn_TexteRTF(doc);
    QTextDocument relu;
    RtfLecteur::Charge(relu, ecrit);
    if (relu.toPlainText() != doc.toPlainText()) {
        std::fprintf(stderr, "aller-retour : texte différent\n");
        std::abort();
    }
    return 0;
}
