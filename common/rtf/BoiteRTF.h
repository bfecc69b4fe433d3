#pragma once
// Boîte de texte enrichi : charge, montre, sélectionne, verrouille, imprime
// et rend un document RTF.
#include <QTextEdit>

#include <memory>

class QPrinter;
class QTextDocument;

// Met un document à l'échelle k : tailles en points (et police par défaut du
// document) et retraits ; k = 1 ne change rien.
void MetDocumentALEchelle(QTextDocument &doc, double k);

// La boîte montre le document à l'échelle de la fenêtre (celle du programme à
// sa création) ; ce qu'elle rend, imprime ou enregistre est à la taille écrite.
class BoiteRTF : public QTextEdit
{
    Q_OBJECT
public:
    explicit BoiteRTF(QWidget *parent = nullptr);

    // Faux quand le fichier ne peut pas être lu (la boîte est alors vidée).
    bool ChargeFichier(const QString &chemin);
    // Un texte RTF ; ce qui n'est pas du RTF est montré comme texte brut.
    void ChargeTexte(const QString &rtf);
    // Tout le document en RTF, terminé par "}".
    QString TexteRTF() const;

    // Verrouillée : plus de frappe, mais la sélection et la copie restent.
    void Verrouille(bool verrou);
    bool Fn_Verrouillee() const { return isReadOnly(); }

    bool Fn_ASelection() const { return textCursor().hasSelection(); }
    // Le document à imprimer : la sélection seule, avec ses formats, ou tout.
    std::unique_ptr<QTextDocument> Fn_DocumentAImprimer(bool selectionSeulement) const;
    void ImprimeSelection(QPrinter *imprimante) const; // tout s'il n'y a pas de sélection
    void ImprimeTout(QPrinter *imprimante) const;
    // Dialogue d'impression du système, sans choix de pages ; la sélection y est
    // proposée et présélectionnée quand il y en a une. Faux si l'utilisateur annule.
    bool Imprime(QWidget *parent, bool selectionSeulement = true);

private:
    double m_echelle;
};
