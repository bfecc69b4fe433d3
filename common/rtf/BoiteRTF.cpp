/*
 * Wraps a QTextEdit that reads and writes RTF through RtfLecteur and RtfEcrivain. The display
 * scale is fixed when the box is built and applied to each loaded document. Saving and printing
 * work on a copy scaled back by its inverse, so files and paper keep the sizes written in the RTF.
 */
#include "common/rtf/BoiteRTF.h"

#include "common/ui/Ergonomie.h"
#include "common/ui/Plateforme.h"

#include "common/rtf/RtfEcrivain.h"
#include "common/rtf/RtfLecteur.h"

#include <QFile>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

// Scales the default font, nonzero left margins and indents, and each fragment with an explicit
// point size; \fs20 is 10 points and becomes 20 at k=2. A k of 1 or below zero changes nothing.
void MetDocumentALEchelle(QTextDocument &doc, double k)
{
    if (k == 1.0 || k <= 0) return;
    QFont defaut = doc.defaultFont();
    if (defaut.pointSizeF() > 0) {
        defaut.setPointSizeF(defaut.pointSizeF() * k);
        doc.setDefaultFont(defaut);
    }
    struct Morceau {
        int debut, fin;
        double points;
    };
    QList<Morceau> morceaux;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat fb = b.blockFormat();
        if (fb.leftMargin() != 0 || fb.textIndent() != 0) {
            fb.setLeftMargin(fb.leftMargin() * k);
            fb.setTextIndent(fb.textIndent() * k);
            QTextCursor(b).setBlockFormat(fb);
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment m = it.fragment();
            if (m.charFormat().hasProperty(QTextFormat::FontPointSize))
                morceaux.append({m.position(), m.position() + m.length(), m.charFormat().fontPointSize() * k});
        }
    }
    // Sizes are merged only after the walk, because merging formats can split or join the
    // fragments being iterated.
    QTextCursor c(&doc);
    for (const Morceau &m : std::as_const(morceaux)) {
        c.setPosition(m.debut);
        c.setPosition(m.fin, QTextCursor::KeepAnchor);
        QTextCharFormat taille;
        taille.setFontPointSize(m.points);
        c.mergeCharFormat(taille);
    }
}

// The scale is captured once, so a later change of scale does not affect an existing box.
BoiteRTF::BoiteRTF(QWidget *parent) : QTextEdit(parent), m_echelle(Fn_Echelle())
{
    setAcceptRichText(true);
    setTabChangesFocus(false);
}

bool BoiteRTF::ChargeFichier(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        // An unreadable file leaves the box empty and returns false.
        clear();
        return false;
    }
    ChargeTexte(RtfLecteur::Fn_TexteDepuisOctets(f.readAll()));
    return true;
}

void BoiteRTF::ChargeTexte(const QString &rtf)
{
    RtfLecteur::Charge(*document(), rtf);
    MetDocumentALEchelle(*document(), m_echelle);
    // Clearing the undo stacks means loading and scaling cannot be undone by the user.
    document()->clearUndoRedoStacks();
    moveCursor(QTextCursor::Start);
}

QString BoiteRTF::TexteRTF() const
{
    // At scale 1 the document is written directly; otherwise a clone is scaled back, so the shown
    // document is left untouched.
    if (m_echelle == 1.0) return RtfEcrivain::Fn_TexteRTF(*document());
    const std::unique_ptr<QTextDocument> ecrit(document()->clone());
    MetDocumentALEchelle(*ecrit, 1.0 / m_echelle);
    return RtfEcrivain::Fn_TexteRTF(*ecrit);
}

void BoiteRTF::Verrouille(bool verrou)
{
    setReadOnly(verrou);
    // A locked box still allows selection by mouse and keyboard, so a selection can be printed.
    setTextInteractionFlags(verrou ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                   : Qt::TextEditorInteraction);
}

std::unique_ptr<QTextDocument> BoiteRTF::Fn_DocumentAImprimer(bool selectionSeulement) const
{
    const QTextCursor selection = textCursor();
    std::unique_ptr<QTextDocument> doc;
    if (!selectionSeulement || !selection.hasSelection()) {
        doc.reset(document()->clone());
    } else {
        // The selection is copied into a new document that keeps the same default font, so the
        // scaling back gives the written sizes.
        doc = std::make_unique<QTextDocument>();
        doc->setDefaultFont(document()->defaultFont());
        QTextCursor c(doc.get());
        c.insertFragment(selection.selection());
    }
    MetDocumentALEchelle(*doc, 1.0 / m_echelle); // at the written size on paper
    return doc;
}

void BoiteRTF::ImprimeSelection(QPrinter *imprimante) const
{
    if (imprimante) Fn_DocumentAImprimer(true)->print(imprimante);
}

void BoiteRTF::ImprimeTout(QPrinter *imprimante) const
{
    if (imprimante) Fn_DocumentAImprimer(false)->print(imprimante);
}

bool BoiteRTF::Imprime(QWidget *parent, bool selectionSeulement)
{
    // The print job takes the parent's title when the box has none of its own.
    return ImprimeSurImprimante(
        parent, windowTitle().isEmpty() && parent ? parent->windowTitle() : windowTitle(),
        [this](QPrinter *p, bool selection) {
            if (selection)
                ImprimeSelection(p);
            else
                ImprimeTout(p);
        },
        selectionSeulement && Fn_ASelection());
}

#include "moc_BoiteRTF.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
