// Package documents: Lx_Exercice.xml, then a line "==", then Meta.xml. Read
// as a module reads them (parameters, every screen, the highlighting kind's
// text grammar, the result header) and as the package tool checks them.
#include "Commun.h"

#include "Bilan.h"
#include "Surligne.h"
#include "exercise_shell/src/Paquet.h"
#include "tools/src/Paquet.h"

#include <QDate>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t taille)
{
    const QList<QByteArray> p = Fn_Parties(Fn_Entree(data, taille), 2);
    const QString exercice = EcritFichier(DossierFuzz() + QStringLiteral("tampon/Lx_Exercice.xml"), p[0]);
    const QString meta = EcritFichier(DossierFuzz() + QStringLiteral("tampon/Meta.xml"), p[1]);

    const ParametresExercice param = Fn_LitParametres(exercice, false);
    if (param.nbEcrans < 0 || param.nbEcrans > kEcransMax)
        Echec("documents : nombre d'écrans hors bornes", QString::number(param.nbEcrans));
    for (int n = 1; n <= param.nbEcrans + 1; ++n) {
        EcranCommun e;
        QStringList textes;
        const bool lu = LitEcran(exercice, n, DossierFuzz() + QStringLiteral("tampon/"), OptionsLecture{}, e,
                                 [&](const QString &nom, const QString &valeur) {
                                     if (nom == QLatin1String("Texte.Exercice"))
                                         textes << valeur;
                                 });
        if (lu && n > param.nbEcrans)
            Echec("documents : écran lu au-delà du nombre d'écrans");
        for (const QString &t : textes) {
            const QList<MotTexte> mots = Fn_DecoupeSurligne(t);
            const int items = Fn_NbItems(mots, true);
            if (items < 0 || items > mots.size())
                Echec("documents : nombre d'items hors bornes");
        }
    }
    Bilan b;
    b.Initialise(meta, false, QDate(2024, 1, 8));

    ContenuPaquet contenu;
    contenu.membres = {QStringLiteral("Lx_Exercice.xml"), QStringLiteral("Meta.xml")};
    contenu.documents.insert(QStringLiteral("Lx_Exercice.xml"), p[0]);
    contenu.documents.insert(QStringLiteral("Meta.xml"), p[1]);
    Fn_VerifiePaquet(contenu);
    for (const QString &genre : Fn_GenresConnus())
        Fn_VerifiePaquet(contenu, genre);
    return 0;
}
