// Package documents: Lx_Exercice.xml, then a line "==", then Meta.xml. Read
// as a module reads them (parameters, every screen, the highlighting kind's
// text grammar, the result header) and as the package tool checks them.
#include "fuzz/Commun.h"

#include "exercise_shell/ui/Bilan.h"
#include "exercises/surligne/Surligne.h"
#include "exercise_shell/core/Paquet.h"
#include "tools/src/Paquet.h"

#include <QDate>
#include <QHash>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t taille)
{
    const QList<QByteArray> p = Fn_Parties(Fn_Entree(data, taille), 2);
    const QString exercice = EcritFichier(DossierFuzz() + QStringLiteral("tampon/Lx_Exercice.xml"), p[0]);
    const QString meta = EcritFichier(DossierFuzz() + QStringLiteral("tampon/Meta.xml"), p[1]);

    // Read once, as the module reads it, for the parameters and every screen.
    DocumentExercice document;
    document.Charge(exercice);
    const ParametresExercice param = Fn_LitParametres(document.doc, false);
    if (param.nbEcrans < 0 || param.nbEcrans > kEcransMax)
        Echec("documents : nombre d'écrans hors bornes", QString::number(param.nbEcrans));
    for (int n = 1; n <= param.nbEcrans + 1; ++n) {
        EcranCommun e;
        QStringList textes;
        const bool lu = LitEcran(document.doc, n, DossierFuzz() + QStringLiteral("tampon/"), OptionsLecture{}, e,
                                 [&](const QString &nom, const QString &valeur) {
                                     if (nom == QLatin1String("Texte.Exercice")) textes << valeur;
                                 });
        if (lu && n > param.nbEcrans) Echec("documents : écran lu au-delà du nombre d'écrans");
        for (const QString &t : textes) {
            const QList<MotTexte> mots = Fn_DecoupeSurligne(t);
            const int items = Fn_NbItems(mots, true);
            if (items < 0 || items > mots.size()) Echec("documents : nombre d'items hors bornes");
        }
    }
    Bilan b;
    b.Initialise(meta, false, QDate(2024, 1, 8));

    ContenuPaquet contenu;
    contenu.membres = {QStringLiteral("Lx_Exercice.xml"), QStringLiteral("Meta.xml")};
    contenu.documents.insert(QStringLiteral("Lx_Exercice.xml"), p[0]);
    contenu.documents.insert(QStringLiteral("Meta.xml"), p[1]);
    // The package tool's check as it guesses the kind, and as one more kind
    // picked by the input (each check reads the whole package again: all the
    // kinds for every input would make the run nine times slower).
    Fn_VerifiePaquet(contenu);
    const QStringList &genres = Fn_GenresConnus();
    Fn_VerifiePaquet(contenu, genres.at(int(qHash(Fn_Entree(data, taille)) % size_t(genres.size()))));
    return 0;
}
