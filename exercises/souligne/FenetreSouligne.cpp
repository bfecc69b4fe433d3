/*
 * Runs the underlining exercise's window. DisposeGenre makes one label per word of the cut text,
 * each carrying its own MotSouligne state, and counts the words tagged "S" as items. Clique
 * changes a word's mark through Fn_MarqueMot, and Peint redraws a word only from that state. Juge
 * gives the words still open to VerificationSouligne, which updates the figures and returns a
 * jingle and a repaint for each judged word. CommenceGenre reopens the words and MontreReponses
 * marks the expected ones.
 */
#include "exercises/souligne/FenetreSouligne.h"
#include <QPushButton>

EtiqMotSouligne::EtiqMotSouligne(const MotTexte &m, QWidget *parent) : EtiqMot(m, parent)
{
    etat.texte = m.texte;
    etat.etiquette = m.etiquette;
}

ReglesGenre Fn_ReglesSouligne()
{
    ReglesGenre r;
    r.nomProgramme = QStringLiteral("Lx_ExoSouligne");
    return r;
}

FenetreSouligne::FenetreSouligne(QWidget *parent) : Exercice(Fn_ReglesSouligne(), parent), texte(new TexteMots(this))
{
    // Every label given to texte in DisposeGenre is an EtiqMotSouligne, which is what makes this
    // cast hold.
    connect(texte, &TexteMots::clique, this, [this](EtiqMot *m) { Clique(static_cast<EtiqMotSouligne *>(m)); });
}

void FenetreSouligne::LitChampGenre(const QString &nom, const QString &valeur) { LitChamp(nom, valeur); }

void FenetreSouligne::EffaceGenre()
{
    texte->Vide();
    Mots.clear();
    // Only the EcranSouligne part of the window is reset to its defaults.
    static_cast<EcranSouligne &>(*this) = EcranSouligne{};
}

void FenetreSouligne::Peint(EtiqMotSouligne *mot)
{
    // Transparent: the colour of the text is the word's state, its line the mark.
    mot->PoseAspect({QColor(), Fn_CouleurEtat(mot->etat.etat), false});
    const Trait t = Fn_Trait(mot->etat, Barrer);
    mot->PoseTrait(t == Trait::Souligne, t == Trait::Barre);
    const QString description = Fn_DescriptionMot(mot->etat, Barrer);
    // The description is set only when it differs from the current one.
    if (description != mot->accessibleDescription()) mot->setAccessibleDescription(description);
}

void FenetreSouligne::DisposeGenre()
{
    const QList<MotTexte> mots = Fn_DecoupeSouligne(TexteExercice);
    QList<EtiqMot *> etiquettes;
    int items = 0;
    for (const MotTexte &m : mots) {
        auto *l = new EtiqMotSouligne(m, this);
        Peint(l);
        Mots << l;
        etiquettes << l;
        // Only words tagged "S" count as items to find.
        if (m.etiquette == u"S") ++items;
    }
    texte->Pose(etiquettes);
    DeclareItems(items);
}

void FenetreSouligne::TailleTexteGenre() { texte->Place(); }

void FenetreSouligne::MontreReponses()
{
    for (EtiqMotSouligne *m : Mots) {
        m->etat.etat = EtatMot::Reponse;
        // Shows the answer: a word is marked exactly when tagged "S".
        m->etat.marque = m->etat.etiquette == u"S";
        Peint(m);
    }
}

void FenetreSouligne::CommenceGenre()
{
    for (EtiqMotSouligne *m : Mots) {
        m->etat.etat = EtatMot::Ouvert;
        // Clears both the mark and permute, so a new start begins unmarked.
        m->etat.marque = m->etat.permute = false;
        Peint(m);
    }
}

void FenetreSouligne::Clique(EtiqMotSouligne *mot)
{
    Etiq_Commentaire->hide();
    // The comment is hidden on every click. A click does nothing outside an exercise, or on a word
    // already judged or shown.
    if (!ExerciceEnCours() || mot->etat.etat != EtatMot::Ouvert) return;
    // The result picks the sound: Pointe when it is true, Annule otherwise.
    const bool marque = Fn_MarqueMot(mot->etat);
    Peint(mot);
    JoueJingle(Fn_Son(marque ? Jingle::Pointe : Jingle::Annule));
}

Verdict FenetreSouligne::Juge(bool final)
{
    Verdict v;
    VerificationSouligne verification(TexteCommentaires, final);
    for (EtiqMotSouligne *m : Mots) {
        // Words judged at an earlier check are skipped.
        if (m->etat.etat != EtatMot::Ouvert) continue;
        const Jingle son = verification.Juge(m->etat, v.justes, v.faux);
        // A word whose jingle is Aucun gets no repaint or sound entry.
        if (son != Jingle::Aucun) v.jugements.append({[this, m] { Peint(m); }, son, true, m});
    }
    v.listes = verification.Listes();
    v.commentaire = verification.Commentaire();
    // The screen is over as Fn_ToutTrouve decides from this verdict.
    v.fini = Fn_ToutTrouve(v);
    return v;
}

void FenetreSouligne::AbandonGenre()
{
    // The words go; the instruction stays to be read.
    texte->Cache();
    // The buttons change so that no new start is offered and the give-up cannot be pressed again.
    etiqConsigne->show();
    Btn_Commencer->hide();
    Btn_Abandonner->setEnabled(false);
}

#include "moc_FenetreSouligne.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
