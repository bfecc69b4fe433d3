#include "common/core/LectureXml.h"

#include <QDomDocument>
#include <QFile>
#include <QXmlStreamReader>

bool Fn_ChargeXml(const QByteArray &octets, QDomDocument &doc, QString *message, int *ligne, int *colonne)
{
    doc.clear();
    // A streaming pass first: it costs time in proportion to the size only.
    QXmlStreamReader lecteur(octets);
    lecteur.setNamespaceProcessing(false);
    int profondeur = 0;
    while (!lecteur.atEnd()) {
        const QXmlStreamReader::TokenType t = lecteur.readNext();
        if (t == QXmlStreamReader::StartElement && ++profondeur > kProfondeurXmlMax) {
            if (message) *message = QStringLiteral("éléments imbriqués sur plus de %1 niveaux").arg(kProfondeurXmlMax);
            if (ligne) *ligne = int(lecteur.lineNumber());
            if (colonne) *colonne = int(lecteur.columnNumber());
            return false;
        }
        if (t == QXmlStreamReader::EndElement) --profondeur;
    }
    // Past a syntax fault the stream stops, and the tree building below stops
    // at the same place with its own report.
    QString m;
    int l = 0, c = 0;
    if (!doc.setContent(octets, &m, &l, &c)) {
        doc.clear(); // a document that does not parse is no document, not the part read
        if (message) *message = m;
        if (ligne) *ligne = l;
        if (colonne) *colonne = c;
        return false;
    }
    return true;
}

bool Fn_ChargeFichierXml(const QString &chemin, QDomDocument &doc)
{
    QFile f(chemin);
    if (chemin.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        doc.clear();
        return false;
    }
    return Fn_ChargeXml(f.readAll(), doc);
}
