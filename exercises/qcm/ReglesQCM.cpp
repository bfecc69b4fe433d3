/*
 * Reads the multiple-choice screen's own fields, sets how the module reads the common ones, and
 * warns about screens that would show badly.
 */
#include "exercises/qcm/ReglesQCM.h"
#include "common/core/Nombres.h"

bool EcranQCM::LitChamp(const QString &nom, const QString &valeur)
{
    if (nom == u"Texte.Question") {
        TexteQuestion = valeur;
        return true;
    }
    if (nom == u"Data.DocumentRTF.Fichier") {
        DocumentRTF = valeur;
        return true;
    }
    // Numbered fields 1 to 5 fill indexes 0 to 4. A name that matches none of the four forms moves
    // on to the next number, and false after all five leaves the field unread here.
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        if (nom == QStringLiteral("Texte.Reponse") + n)
            Reponses[i] = valeur;
        else if (nom == QStringLiteral("Texte.Commentaire") + n)
            Commentaires[i] = valeur;
        else if (nom == QStringLiteral("Flag.ReponseVrai") + n)
            Vrai[i] = Fn_Flag(valeur);
        else if (nom == QStringLiteral("Flag.ReponsePossible") + n)
            Possible[i] = Fn_Flag(valeur);
        else
            continue;
        return true;
    }
    return false;
}

OptionsLecture Fn_LectureQCM()
{
    OptionsLecture o;
    o.consigneCRLF = false;
    o.policeDefaut.clear();
    o.litMontrerAvant = false;
    return o;
}

void Fn_VerifieEcranQCM(const EcranQCM &e, const EcranCommun &, Constats &c)
{
    if (e.TexteQuestion.trimmed().isEmpty()) c.Avertit(QStringLiteral("Texte.Question est vide."));
    // An empty answer leaves its row out; a screen without a right answer is
    // one where nothing is to be ticked.
    int montrees = 0;
    // Only a non-empty answer counts as shown. A right flag on an empty answer gets its own
    // warning; an acceptable flag gets none.
    for (int i = 0; i < 5; ++i) {
        if (!e.Reponses[i].isEmpty()) {
            ++montrees;
            continue;
        }
        if (e.Vrai[i])
            c.Avertit(QStringLiteral("Flag.ReponseVrai%1 est coché mais Texte.Reponse%1 est vide : la ligne ne "
                                     "sera pas montrée.")
                          .arg(i + 1));
    }
    // Counts shown answers only, so one answer plus flags on empty rows still warns.
    if (montrees < 2) c.Avertit(QStringLiteral("moins de deux réponses (Texte.Reponse1 à Texte.Reponse5)."));
}
