#include "BoiteRTF.h"

#include "RtfEcrivain.h"
#include "RtfLecteur.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

BoiteRTF::BoiteRTF(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    setTabChangesFocus(false);
}

bool BoiteRTF::ChargeFichier(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        clear();
        return false;
    }
    ChargeTexte(RtfLecteur::Fn_TexteDepuisOctets(f.readAll()));
    return true;
}

void BoiteRTF::ChargeTexte(const QString &rtf)
{
    RtfLecteur::Charge(*document(), rtf);
    document()->clearUndoRedoStacks();
    moveCursor(QTextCursor::Start);
}

QString BoiteRTF::TexteRTF() const
{
    return RtfEcrivain::Fn_TexteRTF(*document());
}

void BoiteRTF::Verrouille(bool verrou)
{
    setReadOnly(verrou);
    setTextInteractionFlags(verrou ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                   : Qt::TextEditorInteraction);
}

std::unique_ptr<QTextDocument> BoiteRTF::Fn_DocumentAImprimer(bool selectionSeulement) const
{
    const QTextCursor selection = textCursor();
    if (!selectionSeulement || !selection.hasSelection())
        return std::unique_ptr<QTextDocument>(document()->clone());
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(document()->defaultFont());
    QTextCursor c(doc.get());
    c.insertFragment(selection.selection());
    return doc;
}

void BoiteRTF::ImprimeSelection(QPrinter *imprimante) const
{
    if (imprimante)
        Fn_DocumentAImprimer(true)->print(imprimante);
}

void BoiteRTF::ImprimeTout(QPrinter *imprimante) const
{
    if (imprimante)
        Fn_DocumentAImprimer(false)->print(imprimante);
}

bool BoiteRTF::Imprime(QWidget *parent, bool selectionSeulement)
{
    QPrinter imprimante(QPrinter::HighResolution);
    QPrintDialog dialogue(&imprimante, parent);
    dialogue.setObjectName(QStringLiteral("DialogueImpression"));
    QAbstractPrintDialog::PrintDialogOptions options;   // ni pages ni copies à choisir
    const bool selection = selectionSeulement && Fn_ASelection();
    if (selection) {
        options |= QAbstractPrintDialog::PrintSelection;
        dialogue.setOptions(options);
        dialogue.setPrintRange(QAbstractPrintDialog::Selection);
    } else {
        dialogue.setOptions(options);
    }
    if (dialogue.exec() != QDialog::Accepted)
        return false;
    if (selection && dialogue.printRange() == QAbstractPrintDialog::Selection)
        ImprimeSelection(&imprimante);
    else
        ImprimeTout(&imprimante);
    return true;
}
