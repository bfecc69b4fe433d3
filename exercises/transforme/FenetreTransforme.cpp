/*
 * Runs the sentence-rewriting exercise: the pupil edits the starting sentence in Saisie_Phrase
 * with cut, copy, paste and restart buttons, and results show in the shell's comment label and in
 * Etiq_Corrige. EffaceGenre clears the screen, DisposeGenre sets fonts and builds Listes from the
 * screen, CommenceGenre opens the box, and Juge judges Fn_Saisie against Listes and returns a
 * Verdict whose montre closure paints the outcome. m_chargement mutes Change while text is set
 * during loading or clearing. Other edits mark m_modifiee, clear the verdict and re-enable
 * restarting. ActualiseOutils keeps the tool buttons in line with the selection, the clipboard and
 * whether the box is open.
 */
#include "exercises/transforme/FenetreTransforme.h"
#include "exercise_shell/ui/Fenetres.h"
#include "common/ui/GlobalLexorama.h"
#include "exercise_shell/core/Paquet.h"
#include "common/ui/Plateforme.h"
#include "exercise_shell/ui/Sons.h"
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace
{
const QColor kMarine(0, 0, 128);
const QColor kVert(0, 128, 0);
const QColor kRouge(255, 0, 0);
const QColor kMagenta(255, 0, 255);
const QColor kPourpre(128, 0, 128);
// The verdict stands in the bottom bar from the comment's left edge to just
// before the page's logos (the counted-page logo starts at 6690).
constexpr double kGaucheVerdictTw = 1740;
// 6690 − 60 − 1740 = 4890 twips, ending 60 short of the logo.
constexpr double kLargeurVerdictTw = 6690 - 60 - kGaucheVerdictTw;

QString Bouton(const char *nom) { return Chemins().dossierBoutons + QString::fromLatin1(nom); }

// Sets only the text colour, e.g. "color: #008000" for kVert.
QString Couleur(const QColor &c) { return QStringLiteral("color: %1").arg(c.name()); }
}

void SaisiePhrase::mouseReleaseEvent(QMouseEvent *e)
{
    // The base handler runs first, so the selection is final when relache reaches ActualiseOutils.
    QPlainTextEdit::mouseReleaseEvent(e);
    emit relache();
}

ReglesGenre Fn_ReglesTransforme()
{
    ReglesGenre r;
    r.nomProgramme = QStringLiteral("Lx_ExoTransforme");
    // Every screen is shuffled, the first one too.
    r.premierEcranFixe = false;
    // The arrows and Enter belong to the input box.
    r.clavier = ReglesGenre::Clavier::Aucun;
    // Evaluation keeps the ordinary checks, until the answer is exact.
    r.evaluationEssaiUnique = false;
    r.avertissementCourt = true;
    r.ligneAbandonEnEvaluation = true;
    // "Vérifier" comes after a change; the verdict label tells the rest.
    r.verifierSelonSaisie = true;
    r.reste = ReglesGenre::Reste::Aucun;
    r.recompense = ReglesGenre::Recompense::Aucune;
    r.commentaire.suffixeTitre.clear();
    r.commentaire.cleImage = QStringLiteral("[CHFICHIER_LOGO]");
    r.commentaire.bouton = QStringLiteral("BtnT_Fermer.gif");
    r.commentaire.alignementGauche = true;
    return r;
}

FenetreTransforme::FenetreTransforme(QWidget *parent) : Exercice(Fn_ReglesTransforme(), parent)
{
    // Saved so EffaceGenre can undo the purple Arial font that DisposeGenre gives the instruction.
    m_policeConsigne = etiqConsigne->font();
    Etiq_PhraseDepart = new QLabel(this);
    Nomme(Etiq_PhraseDepart, QStringLiteral("Etiq_PhraseDépart"), QStringLiteral("Phrase de départ"));
    Etiq_PhraseDepart->setWordWrap(true);
    Etiq_PhraseDepart->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Etiq_PhraseDepart->setAttribute(Qt::WA_TranslucentBackground);
    PlaceTw(Etiq_PhraseDepart, 240, 780, 9735, 1695);
    // The sentence widgets stay hidden until DisposeGenre, Etiq_Corrige until MontreCorrection
    // gets text.
    Etiq_PhraseDepart->hide();

    Saisie_Phrase = new SaisiePhrase(this);
    Nomme(Saisie_Phrase, QStringLiteral("Saisie_Phrase"), QStringLiteral("Ta phrase"));
    // Tab leaves the box, so the keyboard reaches every control.
    Saisie_Phrase->setTabChangesFocus(true);
    PlaceTw(Saisie_Phrase, 240, 3180, 9735, 1695);
    Saisie_Phrase->hide();

    Etiq_Corrige = new QLabel(this);
    Nomme(Etiq_Corrige, QStringLiteral("Etiq_Corrigé"), QStringLiteral("Correction"));
    Etiq_Corrige->setWordWrap(true);
    Etiq_Corrige->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTw(Etiq_Corrige, 3000, 5100, 6915, 1815);
    Etiq_Corrige->hide();

    // The verdict label of this kind is the shell's comment label, in the bottom bar.
    PlaceTw(Etiq_Commentaire, kGaucheVerdictTw, 7140, kLargeurVerdictTw, 375);
    Etiq_Commentaire->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    struct Outil {
        QPushButton **b;
        const char *nom;
        const char *bulle;
        int x;
    };
    // Each entry writes its new button back through the member pointer; the four sit 420 twips
    // apart at the top and start disabled.
    const Outil outils[] = {
        {&Btn_Couper, "Btn_Couper", " Couper", 6000},
        {&Btn_Copier, "Btn_Copier", " Copier", 6420},
        {&Btn_Coller, "Btn_Coller", "Coller", 6840},
        {&Btn_Recommencer, "Btn_Recommencer", " Annuler les modifications et recommencer la saisie", 7260}};
    for (const Outil &o : outils) {
        auto *b = new QPushButton(this);
        // The accessible name drops the tooltip's leading space.
        Nomme(b, QString::fromUtf8(o.nom), QString::fromUtf8(o.bulle).trimmed());
        b->setToolTip(QString::fromUtf8(o.bulle));
        b->setEnabled(false);
        PlaceTw(b, o.x, 60, 420, 435);
        *o.b = b;
    }
    connect(Btn_Couper, &QPushButton::clicked, this, &FenetreTransforme::Couper_Click);
    connect(Btn_Copier, &QPushButton::clicked, this, &FenetreTransforme::Copier_Click);
    connect(Btn_Coller, &QPushButton::clicked, this, &FenetreTransforme::Coller_Click);
    connect(Btn_Recommencer, &QPushButton::clicked, this, &FenetreTransforme::Recommencer_Click);
    connect(Saisie_Phrase, &QPlainTextEdit::textChanged, this, &FenetreTransforme::Change);
    connect(Saisie_Phrase, &SaisiePhrase::relache, this, &FenetreTransforme::ActualiseOutils);
    // A selection made with the keyboard offers the tools too.
    connect(Saisie_Phrase, &QPlainTextEdit::selectionChanged, this, &FenetreTransforme::ActualiseOutils);
    // Paste availability follows the clipboard whoever changes it.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &FenetreTransforme::ActualiseOutils);
}

void FenetreTransforme::InitialiseGenre()
{
    ImageBouton(Btn_Couper, Bouton("Btn_Couper.gif"), Bouton("Btn_Desactive.gif"));
    ImageBouton(Btn_Copier, Bouton("Btn_Copier.gif"), Bouton("Btn_Desactive.gif"));
    ImageBouton(Btn_Coller, Bouton("Btn_Coller.gif"), Bouton("Btn_Desactive.gif"));
    ImageBouton(Btn_Recommencer, Bouton("Btn_Defaire.gif"), Bouton("Btn_Desactive.gif"));
}

void FenetreTransforme::LitChampGenre(const QString &nom, const QString &valeur) { LitChamp(nom, valeur); }

QString FenetreTransforme::Fn_Saisie() const
{
    QString t = Saisie_Phrase->toPlainText();
    // The box holds bare line feeds; any '\r' is dropped before the text goes through
    // Fn_TexteCRLF.
    t.remove(QLatin1Char('\r'));
    return Fn_TexteCRLF(t);
}

void FenetreTransforme::AfficheEcran()
{
    // Text set while the shell shows the screen is not taken as the pupil's change.
    m_chargement = true;
    Exercice::AfficheEcran();
    m_chargement = false;
}

void FenetreTransforme::PoseTexte(const QString &texte)
{
    QString t = texte;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // setPlainText emits textChanged, so outside m_chargement this counts as a change in Change;
    // the cursor goes to the end to continue the sentence.
    Saisie_Phrase->setPlainText(t);
    Saisie_Phrase->moveCursor(QTextCursor::End);
}

void FenetreTransforme::PeintSaisie(const QColor &couleur)
{
    QPalette p = Saisie_Phrase->palette();
    p.setColor(QPalette::Text, couleur);
    Saisie_Phrase->setPalette(p);
}

void FenetreTransforme::MontreVerdict(const QString &texte, const QColor &couleur)
{
    Etiq_Commentaire->setText(texte);
    AjustePoliceVerdict();
    Etiq_Commentaire->setStyleSheet(Couleur(couleur));
    // An empty text hides the label; raise keeps it above its sibling widgets.
    Etiq_Commentaire->setVisible(!texte.isEmpty());
    Etiq_Commentaire->raise();
    // The label shows its own text: the screen reader hears the new verdict.
    if (!texte.isEmpty()) AnnonceChangement(Etiq_Commentaire);
}

void FenetreTransforme::AjustePoliceVerdict()
{
    // The longest verdicts do not fit at 12 points beside the logos at every
    // text size: the font shrinks until the line fits, never below 7 points.
    const QString texte = Etiq_Commentaire->text();
    double points = 12;
    QFont police = Fn_PoliceTexte(QStringLiteral("MS Sans Serif"), points, true);
    // The limit is 0.94 × 4890 ≈ 4597 twips; at most ten half-point steps take 12 to 7, and at 7
    // the text is kept even if still too wide.
    while (points > 7 && Fn_LargeurTexteTw(police, texte) > 0.94 * kLargeurVerdictTw) {
        points -= 0.5;
        police = Fn_PoliceTexte(QStringLiteral("MS Sans Serif"), points, true);
    }
    Etiq_Commentaire->setFont(police);
}

// A new text size changes the measured width, so the verdict font is fitted again.
void FenetreTransforme::TailleTexteGenre() { AjustePoliceVerdict(); }

void FenetreTransforme::MontreCorrection(const QString &texte, const QColor &couleur)
{
    // CRLF becomes a line feed so the label breaks lines; texte itself is left unchanged.
    Etiq_Corrige->setText(QString(texte).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Etiq_Corrige->setStyleSheet(Couleur(couleur));
    Etiq_Corrige->setVisible(!texte.isEmpty());
    if (!texte.isEmpty()) AnnonceChangement(Etiq_Corrige);
}

void FenetreTransforme::EffaceGenre()
{
    // Muted so that clearing the box does not count as an edit.
    m_chargement = true;
    // Nothing is carried from one screen to the next.
    QApplication::clipboard()->clear();
    Saisie_Phrase->clear();
    Saisie_Phrase->setReadOnly(true);
    Saisie_Phrase->setEnabled(true);
    PeintSaisie(kMarine);
    Saisie_Phrase->hide();
    Etiq_PhraseDepart->clear();
    Etiq_PhraseDepart->hide();
    MontreCorrection(QString(), Qt::black);
    Listes = ReponsesPhrase{};
    MontreVerdict(QString(), kMarine);
    etiqConsigne->setFont(m_policeConsigne);
    etiqConsigne->setStyleSheet(QString());
    // The instruction's saved font and plain style come back and its line shows again, undoing
    // DisposeGenre.
    LigneConsigne->show();
    // Resets every field of the EcranTransforme base to its default, so no screen data is carried
    // over.
    static_cast<EcranTransforme &>(*this) = EcranTransforme{};
    m_modifiee = false;
    m_chargement = false;
}

void FenetreTransforme::DisposeGenre()
{
    const QFont police = Fn_PoliceEcran();
    QFont italique = police;
    italique.setItalic(true);
    Saisie_Phrase->setFont(police);
    Etiq_PhraseDepart->setFont(police);
    Etiq_Corrige->setFont(italique);
    // The instruction in purple below the starting sentence.
    QFont fc = Fn_Police(QStringLiteral("Arial"), 12, true);
    etiqConsigne->setFont(fc);
    etiqConsigne->setStyleSheet(Couleur(kPourpre));
    etiqConsigne->adjustSize();
    // The instruction sits between the starting sentence, ending at 780+1695 = 2475 twips, and the
    // box at 3180.
    etiqConsigne->move(Tw(300), Tw(2760));
    LigneConsigne->hide();
    QString depart = TexteDepart;
    Etiq_PhraseDepart->setText(depart.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Juge later judges against these lists; the shell is told NbPoints items.
    Listes = ReponsesPhrase::De(*this);
    DeclareItems(NbPoints);
    Etiq_PhraseDepart->show();
    Saisie_Phrase->show();
}

void FenetreTransforme::MontreReponses()
{
    PoseTexte(Fn_ReponseAttendue());
    // The box shows the expected answer and can no longer be edited.
    Saisie_Phrase->setEnabled(false);
}

void FenetreTransforme::CommenceGenre()
{
    // From the button, the starting sentence put in counts as a change.
    PoseTexte(TexteDepart);
    Saisie_Phrase->setReadOnly(false);
    Saisie_Phrase->setEnabled(true);
    Saisie_Phrase->setFocus();
    // Disabled after PoseTexte, whose change just enabled it, since the box holds only the
    // starting sentence.
    Btn_Recommencer->setEnabled(false);
}

void FenetreTransforme::Change()
{
    // Text set during loading or clearing is ignored.
    if (m_chargement) return;
    m_modifiee = true;
    Btn_Recommencer->setEnabled(true);
    // Any edit clears the last verdict and lets ActualiseVerifier offer the check again.
    MontreVerdict(QString(), kMarine);
    ActualiseVerifier();
}

void FenetreTransforme::ActualiseOutils()
{
    // All three go off first, so a closed or locked box leaves them disabled.
    Btn_Couper->setEnabled(false);
    Btn_Copier->setEnabled(false);
    Btn_Coller->setEnabled(false);
    const bool ouverte = ExerciceEnCours() && !Saisie_Phrase->isReadOnly() && Saisie_Phrase->isEnabled();
    if (!ouverte) return;
    const bool selection = Saisie_Phrase->textCursor().hasSelection();
    Btn_Couper->setEnabled(selection);
    Btn_Copier->setEnabled(selection);
    Btn_Coller->setEnabled(!QApplication::clipboard()->text().isEmpty());
}

void FenetreTransforme::Couper_Click()
{
    QApplication::clipboard()->clear();
    // selectedText puts U+2029 between paragraphs; it becomes '\n' so the clipboard holds plain
    // lines.
    QApplication::clipboard()->setText(Saisie_Phrase->textCursor().selectedText().replace(QChar(0x2029), u'\n'));
    // textCursor returns a copy on the same document, so removing through it edits the box and
    // reaches Change.
    Saisie_Phrase->textCursor().removeSelectedText();
    // No selection remains, so only paste may stay on.
    Btn_Couper->setEnabled(false);
    Btn_Copier->setEnabled(false);
    Saisie_Phrase->setFocus();
}

void FenetreTransforme::Copier_Click()
{
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(Saisie_Phrase->textCursor().selectedText().replace(QChar(0x2029), u'\n'));
    Saisie_Phrase->setFocus();
}

void FenetreTransforme::Coller_Click()
{
    // insertText replaces any selection, and the edit reaches Change.
    Saisie_Phrase->textCursor().insertText(QApplication::clipboard()->text());
    Saisie_Phrase->setFocus();
}

void FenetreTransforme::Recommencer_Click()
{
    // Going through PoseTexte counts as a change, so the button is disabled again after it.
    PoseTexte(TexteDepart);
    Btn_Recommencer->setEnabled(false);
    JoueJingle(Sons.annule);
    Saisie_Phrase->setFocus();
}

void FenetreTransforme::IconesGenre(bool actif)
{
    // The tools go off with the shell's buttons; they come back by the pupil's input.
    if (actif) {
        ActualiseOutils();
        return;
    }
    for (QPushButton *b : {Btn_Couper, Btn_Copier, Btn_Coller, Btn_Recommencer})
        b->setEnabled(false);
}

Verdict FenetreTransforme::Juge(bool final)
{
    MontreVerdict(QString(), kMarine);
    // The old verdict goes first, and m_modifiee drops because this input is now judged.
    m_modifiee = false;
    const QString saisie = Fn_Saisie();
    const IssuePhrase issue = Fn_JugePhrase(saisie, Listes, final);
    Verdict v = Fn_VerdictTransforme(issue, saisie, NbPoints, final, *this);
    const QString correction = Fn_TexteCorrection(issue, saisie, Fn_ReponseAttendue());
    v.jugements[0].cible = Saisie_Phrase;
    // Captured by value, the closure shows later the issue and correction computed now.
    v.jugements[0].montre = [this, issue, final, correction] {
        switch (issue) {
        case IssuePhrase::Exacte:
            PeintSaisie(kVert);
            Saisie_Phrase->setReadOnly(true);
            MontreCorrection(correction, kVert);
            MontreVerdict(QStringLiteral("Réponse exacte !"), kVert);
            break;
        case IssuePhrase::Possible:
            // A possible answer leaves the box editable and shows no correction.
            MontreVerdict(QStringLiteral("Réponse possible, mais il y a mieux !"), kMagenta);
            break;
        case IssuePhrase::Fausse:
            // A wrong final answer locks the box in red and shows the correction with no verdict
            // text; an ordinary one only asks for a correction.
            if (final) {
                PeintSaisie(kRouge);
                Saisie_Phrase->setReadOnly(true);
                MontreCorrection(correction, kRouge);
            } else {
                MontreVerdict(QStringLiteral("Réponse inexacte ou incomplète - Corrigez !"), kRouge);
            }
            break;
        }
    };
    // When the verdict leaves the exercise unfinished, apres enables the restart button again.
    if (!v.fini) v.apres = [this] { Btn_Recommencer->setEnabled(true); };
    return v;
}

void FenetreTransforme::ReprendSaisie()
{
    // The pupil corrects his sentence: the keyboard is back in the box.
    Saisie_Phrase->setFocus();
}

void FenetreTransforme::AbandonGenre()
{
    // Clears the verdict and hides the sentence widgets; the box's text is not cleared here.
    MontreVerdict(QString(), kMarine);
    Etiq_PhraseDepart->hide();
    Saisie_Phrase->hide();
    Etiq_Corrige->hide();
}

#include "moc_FenetreTransforme.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
