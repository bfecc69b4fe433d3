/*
 * Shows one multiple-choice screen in a window and lets the shell check it. The constructor builds
 * a hidden block holding a question label and five rows, each row a checkable button over a
 * transparent answer label. For each screen, DisposeGenre lays out the document, the picture and
 * that block, and fills the rows from the EcranQCM fields. Juge turns the ticks into a Verdict
 * through Fn_JugeQCM and Fn_VerdictQCM, and EffaceGenre clears everything again. m_cles is filled
 * during layout and read by Juge, while m_jugee is set by Juge and reset only by EffaceGenre.
 */
#include "exercises/qcm/FenetreQCM.h"
#include "exercise_shell/ui/Fenetres.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/Plateforme.h"
#include "exercise_shell/ui/Sons.h"
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

namespace
{
// Text colours of a row: black when neutral, then green, red and magenta for the issues that Juge
// applies.
const QColor kNoir(0, 0, 0);
const QColor kVert(0, 128, 0);
const QColor kRouge(255, 0, 0);
const QColor kMagenta(255, 0, 255);

// The three pictures of a check button: not ticked, ticked, disabled.
QIcon Fn_IconeCoche()
{
    QIcon icone;
    // Turns a picture name into the full path of that file in the buttons folder.
    const auto image = [](const char *nom) {
        return Fn_CheminReel(Chemins().dossierBoutons + QString::fromLatin1(nom));
    };
    // Off is the unticked state and On the ticked one, so the checkable button's state picks the
    // picture; a disabled button shows the same picture either way.
    icone.addFile(image("Btn_IndexDroit.gif"), {}, QIcon::Normal, QIcon::Off);
    icone.addFile(image("Btn_Coche.gif"), {}, QIcon::Normal, QIcon::On);
    icone.addFile(image("Btn_Desactive.gif"), {}, QIcon::Disabled, QIcon::Off);
    icone.addFile(image("Btn_Desactive.gif"), {}, QIcon::Disabled, QIcon::On);
    return icone;
}

// Design of the question block (twips): the question, then a row every 360.
constexpr int kLargeurBloc = 10035;
constexpr int kGaucheBloc = (Exercice::kLargeur - kLargeurBloc) / 2; // centred, in whole twips
constexpr int kHauteurBloc = 2175;
constexpr int kPasLigne = 360;
// Document and picture on the exercise page (twips).
constexpr int kHauteurDocument = 3915;
constexpr int kEcart = 45;
// The bottom line, above the common buttons, and the picture of the other pages.
constexpr int kHautLigneBasse = Exercice::kHauteur - 720;
constexpr int kLargeurImagePage = 2400, kHauteurImagePage = 1800;
constexpr int kHauteurExplication = 4335;
}

ReglesGenre Fn_ReglesQCM()
{
    ReglesGenre r;
    r.nomProgramme = QStringLiteral("Lx_ExoQCM");
    // Every screen is shuffled, the first one included.
    r.premierEcranFixe = false;
    r.seuilAgrandir = QSize(361, 261);
    // Arrows move between the controls; Enter presses "Vérifier".
    r.clavier = ReglesGenre::Clavier::FlechesEntreeVerifie;
    r.resultatSansPageComptee = false;
    r.lecture = Fn_LectureQCM();
    r.reste = ReglesGenre::Reste::Dialogue;
    // The only reward jingle is the one of a screen where nothing was to be ticked.
    r.recompense = ReglesGenre::Recompense::Aucune;
    // Comments under the window's caption, without a logo.
    r.commentaire.suffixeTitre.clear();
    r.commentaire.cleImage = QStringLiteral("[CHFICHIER_LOGO]");
    return r;
}

FenetreQCM::FenetreQCM(QWidget *parent) : Exercice(Fn_ReglesQCM(), parent)
{
    AfficheDocumentRTF = Fn_CreeBoiteRTF(this, QStringLiteral("AfficheDocumentRTF"));
    AfficheDocumentRTF->setAccessibleName(QStringLiteral("Document"));
    AfficheDocumentRTF->hide();

    ligne_question = new QFrame(this);
    Nomme(ligne_question, QStringLiteral("ligne_question"), QStringLiteral("Ligne"));
    ligne_question->setFrameShape(QFrame::HLine);
    ligne_question->setFrameShadow(QFrame::Plain);
    ligne_question->hide();

    LigneBasse = new QFrame(this);
    Nomme(LigneBasse, QStringLiteral("LigneBasse"), QStringLiteral("Ligne"));
    LigneBasse->setFrameShape(QFrame::HLine);
    LigneBasse->setFrameShadow(QFrame::Plain);
    // The bottom line spans the width less 420 twips on each side and sits 720 twips above the
    // window's bottom; neither EffaceGenre nor AbandonGenre hides it.
    PlaceTw(LigneBasse, 420, kHautLigneBasse, kLargeur - 840, 30);

    Support_Questions = new QFrame(this);
    Nomme(Support_Questions, QStringLiteral("Support_Questions"), QStringLiteral("Question"));
    Support_Questions->setFrameShape(QFrame::NoFrame);
    // Placed at the top for now; DisposeGenre moves the block for each screen and may make it
    // taller.
    PlaceTw(Support_Questions, kGaucheBloc, 0, kLargeurBloc, kHauteurBloc);
    Support_Questions->hide();

    etiq_question = new QLabel(Support_Questions);
    Nomme(etiq_question, QStringLiteral("etiq_question"), QStringLiteral("Question"));
    PlaceTw(etiq_question, 120, 0, 9735, 315);

    // Row i has its button at 360 × (i + 1) twips below the block's top, which runs from 360 to
    // 1800, and its label 60 twips lower, starting 720 twips from the block's left.
    for (int i = 0; i < 5; ++i) {
        auto *b = new QPushButton(Support_Questions);
        Nomme(b, QStringLiteral("Coche_vrai_%1").arg(i + 1), QStringLiteral("Réponse %1").arg(i + 1));
        b->setCheckable(true);
        PlaceTw(b, 120, kPasLigne * (i + 1), 435, 375);
        // size() is in pixels once the button is placed, so the icon leaves 3 pixels on each side.
        b->setIconSize(b->size() - QSize(6, 6));
        // The pictures' own background; a dotted frame shows the keyboard's place.
        b->setStyleSheet(
            QStringLiteral("QPushButton { background: rgb(233,232,214); border: 1px solid rgb(233,232,214); }"
                           "QPushButton:focus { border: 1px dotted black; }"));
        b->hide();
        // Capturing i sends each click to Coche with its own row index.
        connect(b, &QPushButton::clicked, this, [this, i] { Coche(i); });
        Coche_vrai[i] = b;

        auto *l = new QLabel(Support_Questions);
        Nomme(l, QStringLiteral("Etiq_Réponse_%1").arg(i + 1), QStringLiteral("Réponse %1").arg(i + 1));
        l->setAttribute(Qt::WA_TranslucentBackground);
        PlaceTw(l, 720, kPasLigne * (i + 1) + 60, 9135, 315);
        l->hide();
        Etiq_Reponse[i] = l;
    }
    // Chains the keyboard tab order from the first button to the fifth, in row order.
    for (int i = 0; i < 4; ++i)
        setTabOrder(Coche_vrai[i], Coche_vrai[i + 1]);
}

// Hands the field to EcranQCM::LitChamp and drops whether the name was recognised.
void FenetreQCM::LitChampGenre(const QString &nom, const QString &valeur) { LitChamp(nom, valeur); }

// Sets both the strike-out and the colour of row i's label. EffaceGenre and DisposeGenre reset it
// to plain black, and Juge's closures give it the look of the row's issue.
void FenetreQCM::Peint(int i, const QColor &couleur, bool barre)
{
    QLabel *l = Etiq_Reponse[i];
    QFont f = l->font();
    f.setStrikeOut(barre);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1").arg(couleur.name()));
}

void FenetreQCM::EffaceGenre()
{
    AfficheDocumentRTF->hide();
    AfficheDocumentRTF->clear();
    ligne_question->hide();
    Support_Questions->hide();
    etiq_question->clear();
    for (int i = 0; i < 5; ++i) {
        Etiq_Reponse[i]->clear();
        Etiq_Reponse[i]->hide();
        Peint(i, kNoir, false);
        Coche_vrai[i]->hide();
        // Rows disabled or ticked by a check are enabled and unticked again, and get back their
        // neutral accessible name.
        Coche_vrai[i]->setEnabled(true);
        Coche_vrai[i]->setChecked(false);
        Coche_vrai[i]->setAccessibleName(QStringLiteral("Réponse %1").arg(i + 1));
    }
    // m_jugee is cleared only here, so rows judged on one screen are judged again on the next.
    m_cles = {};
    m_jugee = {};
    // Assigning a default EcranQCM resets every field that LitChamp fills: question, answers,
    // comments, flags and document name.
    static_cast<EcranQCM &>(*this) = EcranQCM{};
}

void FenetreQCM::AfficheEcran()
{
    // Exercise screens keep the base layout; only the other pages get the picture and explanation
    // placement below.
    if (Ecran.estExercice()) {
        Exercice::AfficheEcran();
        return;
    }
    // Other pages: the picture in the lower left corner above the bottom line.
    PlaceCadreImage(QRect(420 + 60, kHautLigneBasse - kHauteurImagePage - 60, kLargeurImagePage, kHauteurImagePage));
    Exercice::AfficheEcran();
    // The picture counts only when, after the base call, its frame is visible and holds an image.
    const bool image = !apercu->isHidden() && !apercu->pixmap().isNull();
    int haut = (kHauteur - kHauteurExplication) / 2;
    int hauteur = kHauteurExplication;
    // With a picture, the explanation starts under the instruction and is cut so that haut +
    // hauteur ≤ kHautLigneBasse − 1920, which ends it 60 twips above the picture's top; it is
    // never taller than 4335. Without a picture it keeps 4335 twips and is centred vertically.
    if (image) {
        haut = Fn_HautLigneConsigne() + 60;
        hauteur = std::min(kHauteurExplication, kHautLigneBasse - kHauteurImagePage - 120 - haut);
    }
    PlaceTw(AfficheRTF, 420, haut, kLargeur - 840, hauteur);
    // Shown only when the screen's explanation file exists.
    AfficheRTF->setVisible(Fn_FichierPresent(Ecran.explication));
}

void FenetreQCM::DisposeGenre()
{
    // Document and picture share the space between the instruction and the
    // question block, which stays above the common buttons.
    const int haut = Fn_HautLigneConsigne() + 60;
    // The room above the block is the height down to the bottom line, less the block and two
    // 45-twip gaps. It is capped at 3915 twips and never drops below 900, even when less room is
    // left.
    const int hauteur = std::max(900, std::min(kHauteurDocument, kHautLigneBasse - kHauteurBloc - 2 * kEcart - haut));
    const QString document = Fn_Membre(DocumentRTF);
    const bool d = !document.isEmpty();
    const bool i = Fn_FichierPresent(Ecran.imageFichier);
    const int largeur = kLargeur - 840;
    if (i) {
        // With both a document and a picture, the picture runs from x 4740 to 420 twips before the
        // right edge, and the document takes the left part, ending 105 twips before 4740 (width
        // 4215). Either one alone takes the full width between the 420-twip margins.
        PlaceCadreImage(d ? QRect(4740, haut, kLargeur - 420 - 4740, hauteur) : QRect(420, haut, largeur, hauteur));
        AfficheImage(Ecran.imageFichier);
    }
    if (d) {
        if (i)
            PlaceTw(AfficheDocumentRTF, 420, haut, 4740 - 105 - 420, hauteur);
        else {
            // This works out to 420, the same left margin as in the other branch.
            const int gauche = (kLargeur - largeur) / 2; // whole twips
            PlaceTw(AfficheDocumentRTF, gauche, haut, largeur, hauteur);
        }
        ChargeRTF(AfficheDocumentRTF, document);
        AfficheDocumentRTF->show();
    }
    // With no document and no picture, the block is centred vertically. Otherwise a separating
    // line goes 45 twips under the upper area and the block starts 45 twips under that line.
    int hautBloc = (kHauteur - kHauteurBloc) / 2;
    if (d || i) {
        const int ligne = haut + hauteur + kEcart;
        PlaceTw(ligne_question, 420, ligne, largeur, 30);
        ligne_question->show();
        hautBloc = ligne + kEcart;
    }
    const QFont police = Fn_PoliceEcran();
    // The labels keep their design height, unless the font needs more (its
    // descenders are not cut); they are transparent, so a taller one may overlap the next row.
    const int hauteurLigne = std::max(315, int(std::lround(Fn_PixelsEnTwips(QFontMetrics(police).height()))));
    // The fifth row's label starts at 360 × 5 + 60 = 1860 twips. With the 315-twip design height
    // it ends at 2175, exactly the design block height, so only a taller font makes the block
    // grow.
    PlaceTw(Support_Questions, kGaucheBloc, hautBloc, kLargeurBloc,
            std::max(kHauteurBloc, kPasLigne * 5 + 60 + hauteurLigne));

    const QIcon icone = Fn_IconeCoche();
    PlaceTw(etiq_question, 120, 0, 9735, hauteurLigne);
    for (int r = 0; r < 5; ++r)
        PlaceTw(Etiq_Reponse[r], 720, kPasLigne * (r + 1) + 60, 9135, hauteurLigne);
    etiq_question->setFont(police);
    etiq_question->setText(TexteQuestion);
    etiq_question->setAccessibleName(TexteQuestion);
    // m_cles keeps each row's key for Juge. Rows keyed Aucune are skipped and stay as EffaceGenre
    // left them: hidden and empty.
    for (int r = 0; r < 5; ++r) {
        m_cles[r] = Fn_CleQCM(*this, r);
        if (m_cles[r] == CleQCM::Aucune) continue;
        Etiq_Reponse[r]->setFont(police);
        Peint(r, kNoir, false);
        Etiq_Reponse[r]->setText(Reponses[r]);
        Etiq_Reponse[r]->setAccessibleName(Reponses[r]);
        Etiq_Reponse[r]->show();
        Coche_vrai[r]->setAccessibleName(QStringLiteral("Réponse %1 : %2").arg(r + 1).arg(Reponses[r]));
        Coche_vrai[r]->setIcon(icone);
        Coche_vrai[r]->show();
    }
    // Gives the shell two counts: the number of right answers and the number of rows shown.
    DeclareItems(Fn_NbVraisQCM(*this), Fn_NbLignesQCM(*this));
    Support_Questions->show();
    Support_Questions->raise();
    // Keyboard focus goes to the button of the first row shown.
    for (QPushButton *b : Coche_vrai)
        if (!b->isHidden()) {
            b->setFocus();
            break;
        }
}

void FenetreQCM::Coche(int i)
{
    // Outside a running exercise, or for a row whose label has no text, the click plays no jingle.
    if (!ExerciceEnCours()) return;
    if (Etiq_Reponse[i]->text().trimmed().isEmpty()) return;
    // clicked is emitted after the toggle, so isChecked gives the new state: ticking plays Pointe
    // and unticking plays Annule.
    JoueJingle(Fn_Son(Coche_vrai[i]->isChecked() ? Jingle::Pointe : Jingle::Annule));
}

void FenetreQCM::ActiveCoches(bool actif)
{
    // Rows that were judged are left alone, so once Juge has disabled them they stay disabled.
    for (int i = 0; i < 5; ++i)
        if (!m_jugee[i]) Coche_vrai[i]->setEnabled(actif);
}

Verdict FenetreQCM::Juge(bool final)
{
    // Every unjudged button is disabled during the check; ReprendSaisie enables them again if the
    // screen goes on.
    ActiveCoches(false);
    QList<LigneQCM> lignes;
    // One LigneQCM per row, in row order. Each carries the key set during layout, the current
    // tick, and whether an earlier check judged the row.
    for (int i = 0; i < 5; ++i)
        lignes.append({Reponses[i], Commentaires[i], m_cles[i], Coche_vrai[i]->isChecked(), m_jugee[i]});
    const JugementQCM j = Fn_JugeQCM(lignes, final);
    // The shell's running figures for the screen let Fn_VerdictQCM tell whether this check ends
    // it.
    Verdict v = Fn_VerdictQCM(j, final, Fn_Bilan().NbJustesEcran, Fn_Bilan().NbItemsEcran);
    // k walks v.jugements in step with the rows whose issue is not Rien. Fn_VerdictQCM appends one
    // entry per such row in row order, so the indices match; a trailing reward entry gets no
    // target.
    int k = 0;
    for (int i = 0; i < 5; ++i) {
        const IssueQCM issue = j.issues[i];
        if (issue == IssueQCM::Rien) continue;
        // Marking the row judged makes later checks skip it and keeps it disabled in ActiveCoches.
        m_jugee[i] = true;
        v.jugements[k].cible = Etiq_Reponse[i];
        // The row's look is stored in the verdict as a closure rather than applied now.
        v.jugements[k++].montre = [this, i, issue] {
            switch (issue) {
            case IssueQCM::Juste:
                Peint(i, kVert, false);
                break;
            case IssueQCM::Fausse:
                Peint(i, kRouge, true);
                break;
            case IssueQCM::Acceptable:
                Peint(i, kMagenta, false);
                break;
            // A forgotten right answer is ticked by the program and painted red without
            // strike-out. Its button stays visible so the tick shows, while every other issue
            // hides the button.
            case IssueQCM::Oubli:
                Coche_vrai[i]->setChecked(true);
                Peint(i, kRouge, false);
                return;
            case IssueQCM::Rien:
                return;
            }
            Coche_vrai[i]->hide();
        };
    }
    // When the screen is finished, every button is hidden afterwards, judged or not.
    if (v.fini)
        v.apres = [this] {
            for (QPushButton *b : Coche_vrai)
                b->hide();
        };
    return v;
}

void FenetreQCM::ReprendSaisie()
{
    ActiveCoches(true);
    // Focus goes to the first button that is both shown and enabled, which is the first unjudged
    // row.
    for (QPushButton *b : Coche_vrai)
        if (!b->isHidden() && b->isEnabled()) {
            b->setFocus();
            break;
        }
}

void FenetreQCM::AbandonGenre()
{
    // Hides the question block, the document and the separating line; texts, keys and flags stay
    // until EffaceGenre.
    Support_Questions->hide();
    AfficheDocumentRTF->hide();
    ligne_question->hide();
}

#include "moc_FenetreQCM.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
