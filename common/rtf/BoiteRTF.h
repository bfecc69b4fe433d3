#pragma once
// Rich-text box: loads, shows, selects, locks, prints and gives back an RTF
// document.
#include <QTextEdit>

#include <memory>

class QPrinter;
class QTextDocument;

// Scales a document by k: sizes in points (and the document's default font)
// and indents; k = 1 changes nothing.
void MetDocumentALEchelle(QTextDocument &doc, double k);

// The box shows the document at the window's scale (the program's, at its
// creation); what it gives back, prints or saves is at the written size.
class BoiteRTF : public QTextEdit
{
    Q_OBJECT
public:
    explicit BoiteRTF(QWidget *parent = nullptr);

    // False when the file cannot be read (the box is then emptied).
    bool ChargeFichier(const QString &chemin);
    // An RTF text; what is not RTF is shown as plain text.
    void ChargeTexte(const QString &rtf);
    // The whole document as RTF, ended by "}".
    QString TexteRTF() const;

    // Locked: no more typing, but selecting and copying remain.
    void Verrouille(bool verrou);
    bool Fn_Verrouillee() const { return isReadOnly(); }

    bool Fn_ASelection() const { return textCursor().hasSelection(); }
    // The document to print: the selection alone, with its formats, or everything.
    std::unique_ptr<QTextDocument> Fn_DocumentAImprimer(bool selectionSeulement) const;
    void ImprimeSelection(QPrinter *imprimante) const; // everything when nothing is selected
    void ImprimeTout(QPrinter *imprimante) const;
    // The system's print dialog, without page choice; the selection is offered
    // and preselected there when there is one. False if the user cancels.
    bool Imprime(QWidget *parent, bool selectionSeulement = true);

private:
    double m_echelle;
};
