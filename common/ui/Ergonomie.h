#pragma once
// What makes every window of the suite usable in a classroom: one scale from
// the screen, Qt's own dialogs in French, a visible wait that takes no input,
// printing that always has a way out (PDF).
#include <QSize>
#include <QString>
#include <functional>

class QPrinter;
class QPushButton;
class QWidget;

// Scale of a framed window of largeurTw × hauteurTw (twips) in the available
// area of a screen (logical pixels): the largest that keeps the design's
// proportions, room left for the window's frame and title.
double Fn_EchelleFenetre(QSize disponible, double largeurTw, double hauteurTw);
// Sets the program's scale for that design size from the available area of
// its primary screen (or `disponible` when given), and the application's font
// with it; returns the scale.
double AppliqueEchelleEcran(double largeurTw, double hauteurTw, QSize disponible = QSize());

// Qt's own French translations (standard buttons, print and file dialogs),
// installed on the application. False when the file is not on this computer.
bool ChargeTraductionsQt();

// While the program waits (a sound, another program): the busy pointer, and
// what the user clicks or types meanwhile is dropped, not kept for after.
class AttenteOccupee
{
public:
    AttenteOccupee();
    ~AttenteOccupee();
    AttenteOccupee(const AttenteOccupee &) = delete;
    AttenteOccupee &operator=(const AttenteOccupee &) = delete;

private:
    class Filtre;
    Filtre *m_filtre;
    bool m_pointeur;
};

// A program started by another one says that its window is on screen by
// creating the file named by this environment variable (when set).
inline constexpr char kVariableFenetreMontree[] = "LX_FENETRE_MONTREE";
void SignaleFenetreMontree();

// Printing: `dessine` draws the document on a printer.
using DessinImpression = std::function<void(QPrinter *)>;
// A name proposed for a PDF: the documents folder, the title made a file
// name (characters a file name cannot hold become "_"), ".pdf".
QString Fn_CheminPdfPropose(const QString &titre);
// Writes the PDF; false when the file could not be written.
bool EcritPdf(const QString &chemin, const DessinImpression &dessine);
// The save dialog with the proposed name, then the PDF; the path written, or
// "" when cancelled or failed (a failure is said in French).
QString EnregistrePdf(QWidget *parent, const QString &titre, const DessinImpression &dessine);
// The system's print dialog (no page range to choose, a PDF file offered
// among the printers; the selection offered when `selection` is set, and then
// `dessine` gets true when it was kept). A failed print is said in French,
// with the PDF offered instead. False when nothing was printed.
bool ImprimeSurImprimante(QWidget *parent, const QString &titre,
                          const std::function<void(QPrinter *, bool selection)> &dessine, bool selection = false);
// The print button of a window offers both: "Imprimer..." and "Enregistrer en
// PDF..." (the selection when there is one). Without any printer installed,
// "Imprimer..." says so and offers the PDF. `titre` names the document at the
// moment it is printed (the proposed file name).
void OffreImpression(QPushButton *bouton, const std::function<QString()> &titre,
                     const std::function<void(QPrinter *, bool selection)> &dessine,
                     const std::function<bool()> &aSelection = {});
