/*
 * A small kind used to test the shell. Its rules from `Fn_ReglesEssai` go to the `Exercice` base,
 * which calls the overrides. `LitChampGenre` keeps the screen's text. `DisposeGenre` turns each
 * word into a checkable button, and `Juge` grades them. A judged button is disabled by its
 * judgment, so later checks and `Fn_VerificationPossible` skip it. `EffaceGenre` deletes the
 * buttons between screens.
 */
#include "exercise_shell/tests/GenreEssai.h"
#include "exercise_shell/ui/Fenetres.h"
#include "common/ui/Plateforme.h"
#include <QPushButton>

ReglesGenre Fn_ReglesEssai()
{
    ReglesGenre r;
    r.nomProgramme = QStringLiteral("Lx_ExoEssai");
    r.premierEcranFixe = false;
    r.clavier = ReglesGenre::Clavier::FlechesEntreeVerifie;
    r.reste = ReglesGenre::Reste::Dialogue;
    r.recompense = ReglesGenre::Recompense::Aucune;
    r.verifierSelonSaisie = true;
    r.commentaire.suffixeTitre.clear();
    r.commentaire.cleImage = QStringLiteral("[CHFICHIER_LOGO]");
    return r;
}

GenreEssai::GenreEssai(QWidget *parent) : Exercice(Fn_ReglesEssai(), parent) {}

void GenreEssai::LitChampGenre(const QString &nom, const QString &valeur)
{
    // Only the screen's text field is kept; every other field is ignored.
    if (nom == u"Texte.Exercice") m_texte = valeur;
}

void GenreEssai::EffaceGenre()
{
    // Deletes the previous screen's buttons, so `Cases` holds only the current screen's buttons.
    qDeleteAll(Cases);
    Cases.clear();
    m_texte.clear();
}

void GenreEssai::AfficheEcran()
{
    // Places the frame for this screen number before the base class shows the screen.
    PlaceCadreImage(Fn_CadreEcran(Fn_NumEcran()));
    Exercice::AfficheEcran();
}

void GenreEssai::DisposeGenre()
{
    // The module is unloaded and no button is built.
    if (m_texte.trimmed() == u"FIN") {
        Decharge();
        return;
    }
    // "le *chat dort" gives the buttons "le", "chat" and "dort", with only "chat" right, at x =
    // 420, 1920 and 3420 twips, and calls DeclareItems(1, 3).
    const QStringList mots = m_texte.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int justes = 0;
    for (int i = 0; i < mots.size(); ++i) {
        const bool juste = mots[i].startsWith(QLatin1Char('*'));
        auto *c = new QPushButton(juste ? mots[i].mid(1) : mots[i], this);
        Nomme(c, QStringLiteral("Case_%1").arg(i), c->text());
        c->setCheckable(true);
        c->setProperty("juste", juste);
        PlaceTw(c, 420 + 1500 * i, Fn_HautLigneConsigne() + 200, 1400, 435);
        c->show();
        // Each tick re-evaluates whether "Vérifier" is offered.
        connect(c, &QPushButton::toggled, this, [this] { ActualiseVerifier(); });
        Cases << c;
        if (juste) ++justes;
    }
    DeclareItems(justes, int(mots.size()));
}

bool GenreEssai::Fn_VerificationPossible() const
{
    // True only when a ticked button has not yet been judged.
    for (QPushButton *c : Cases)
        if (c->isChecked() && c->isEnabled()) return true;
    return false;
}

Verdict GenreEssai::Juge(bool final)
{
    Verdict v;
    ListeRapport erreurs = ListeRapport::Erreurs(), oublis = ListeRapport::Oublis();
    for (QPushButton *c : Cases) {
        if (!c->isEnabled()) continue; // judged by an earlier check
        const bool juste = c->property("juste").toBool();
        // A ticked word counts as right or wrong; a wrong one is listed among the errors. Its
        // judgment disables it with a success or failure jingle.
        if (c->isChecked()) {
            (juste ? v.justes : v.faux) += 1;
            if (!juste) erreurs.entrees << c->text();
            v.jugements.append({[c] { c->setEnabled(false); }, juste ? Jingle::Reussi : Jingle::Echec, true, c});
            v.commentaire += c->text() + (juste ? QStringLiteral(" : oui\r\n") : QStringLiteral(" : non\r\n"));
        } else if (juste && final) {
            ++v.faux;
            oublis.entrees << c->text();
            v.jugements.append({[c] {
                                    c->setChecked(true);
                                    c->setEnabled(false);
                                },
                                Jingle::Echec, true, c});
        }
    }
    v.listes = {erreurs, oublis};
    v.fini = Fn_ToutTrouve(v);
    return v;
}

void GenreEssai::AbandonGenre()
{
    for (QPushButton *c : Cases)
        c->hide();
}
