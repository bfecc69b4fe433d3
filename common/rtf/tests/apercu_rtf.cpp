// Shows two results reports in the rich-text box (score above and below
// the average), to look at them.
#include "common/rtf/BoiteRTF.h"
#include "common/rtf/RtfEcrivain.h"
#include "common/rtf/RtfLecteur.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QWidget>

// Builds one report in the journal's shape. The writer's header loses its last two characters for
// 18, which the reader takes as a 9-point default size (the "journal en 9 points" row of tst_rtf
// checks this). Then come the body decoded from Windows-1252 and the closing brace.
static QString Fn_Bilan(const char *score, int couleur)
{
    // The body is kept as bytes so its non-ASCII escapes pass through Fn_TexteDepuisOctets like a
    // file read from disk. couleur becomes the parameter of \cf, and score follows the space that
    // ends that control word, so the space is not part of the score.
    const QByteArray corps = QByteArray("jeudi 14 mars 2024  \\u Evaluation \\u0 \\par \r\n"
                                        "Grammaire CE2 - Tome 1\\par \r\n"
                                        "Les noms - Le pluriel\\par \r\n"
                                        "\\fs22\\b Pluriel en -x - Les noms en -al et -ou\\fs20\\b0 \\par \r\n"
                                        "Descriptif :\\i Accorder les noms au pluriel\\i0 \\par \r\n"
                                        "--------------------------------------------------\\par \r\n"
                                        "Page n\xB0 1\\i  - Ecris les noms au pluriel.\\i0\\par \r\n"
                                        " ===> Erreur sur :\\cf1  chevals - bijous\\cf0\\par \r\n"
                                        "A trouver : 5 - Trouv\xE9s : 3 - Erreurs : 2\\par \r\n"
                                        "==================================================\\par \r\n"
                                        "Dur\xE9"
                                        "e : 03:25\\par \r\n"
                                        "Score sur 10 : \\fs28\\b\\cf") +
                             QByteArray::number(couleur) + " " + score +
                             "\\fs20\\b0\\cf0 \\par \r\n"
                             "\\fs24\\b ========================================\\fs20\\b0\\par \r\n";
    QString enTete = QString::fromLatin1(RtfEcrivain::EnTete);
    enTete.chop(2);
    return enTete + QStringLiteral("18") + RtfLecteur::Fn_TexteDepuisOctets(corps) + u'}';
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget fenetre;
    fenetre.setWindowTitle(QStringLiteral("Journal du bilan - Lexorama"));
    auto *disposition = new QHBoxLayout(&fenetre);
    // Two boxes side by side. Colour index 2 (read as green in the suite's table) goes with the
    // score above the average, 1 (red) with the one below.
    for (const auto &[score, couleur] : {std::pair{"8,00", 2}, std::pair{"4,50", 1}}) {
        auto *boite = new BoiteRTF(&fenetre);
        boite->setObjectName(QStringLiteral("Saisie_texte"));
        boite->setAccessibleName(QStringLiteral("Bilan"));
        boite->ChargeTexte(Fn_Bilan(score, couleur));
        // Locked after loading so it cannot be edited, then tinted through its palette's base
        // colour.
        boite->Verrouille(true);
        QPalette p = boite->palette();
        p.setColor(QPalette::Base, QColor(240, 240, 216));
        boite->setPalette(p);
        disposition->addWidget(boite);
    }
    fenetre.resize(1000, 420);
    fenetre.show();
    return app.exec();
}
