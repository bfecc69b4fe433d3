#pragma once
// The one way the suite builds the tree of an XML document it reads.
#include <QByteArray>
#include <QString>

class QDomDocument;

// No document of the suite nests elements this deep; a deeper one is hostile
// (building its tree costs time growing with the square of the depth).
inline constexpr int kProfondeurXmlMax = 64;

// Builds the tree of the document. A document nested deeper than
// kProfondeurXmlMax is refused before any tree is built. On failure `message`,
// `ligne` and `colonne` (each may be null) tell what and where.
bool Fn_ChargeXml(const QByteArray &octets, QDomDocument &doc, QString *message = nullptr, int *ligne = nullptr,
                  int *colonne = nullptr);
// The same for a file; false when it cannot be read.
bool Fn_ChargeFichierXml(const QString &chemin, QDomDocument &doc);
