#!/usr/bin/env python3
"""Draws the button, logo and score pictures of the default installation.

Usage: tools/genere_images.py [destination]   (default: data/Boutons)

Every picture is drawn with ImageMagick (`convert`) and written as a GIF, the
program icon as Icone.ico. The results are committed, so a build never needs
to run this; run it again after changing a drawing.

Sizes follow the buttons that show them (15 twips per pixel), drawn FACTEUR
times larger so that they stay sharp when the exercise window fills a 4K
screen (about 4.25 times its design size); the programs draw every picture
at the size of the control that shows it:
- picture buttons of the exercise window and of the dialogs are 435 twips
  high (29 px): text buttons are 24 px high, tool icons 24 x 24;
- the main window's captioned buttons get 32 x 32 icons;
- score pictures fill the 480 x 480 twips picture of the journal (32 x 32)
  and, as the logo of the retry question, the dialogs' 2415 x 1815 twips
  box (121 px high): they and the other dialog logos are drawn LOGO pixels
  high.
"""
import os
import shutil
import subprocess
import sys
import tempfile

ICI = os.path.dirname(os.path.abspath(__file__))
DEST = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ICI, "..", "data", "Boutons")
POLICE = "Liberation-Sans-Bold"
SYMBOLES = "DejaVu-Sans-Bold"
SYMBOLES_FINS = "DejaVu-Sans"
TMP = tempfile.mkdtemp(prefix="lx_images_")
# Every drawing is written at its design size (pixels at 15 twips a pixel)
# and drawn FACTEUR times larger; the dialog logos are drawn LOGO pixels high.
FACTEUR = 5
LOGO = 512

# A small, consistent palette: each family of buttons keeps its colour.
VERT = ("#5CC23A", "#23701A")
ROUGE = ("#F26B5B", "#B71C1C")
BLEU = ("#5AAEF0", "#174F96")
ORANGE = ("#FFB347", "#C96A00")
VIOLET = ("#B985F0", "#6A30B0")
GRIS = ("#B0BEC5", "#546E7A")
JAUNE = ("#FFF27A", "#E0B000")


def im(*args):
    subprocess.run(["convert", *args], check=True)


def fond(w, h, couleurs, rayon=6, f=FACTEUR):
    """A rounded tile with a top-to-bottom gradient and a dark rim, of design
    size w x h drawn f times larger; returns a PNG path."""
    w, h, rayon = w * f, h * f, rayon * f
    haut, bas = couleurs
    degrade = os.path.join(TMP, "d.png")
    masque = os.path.join(TMP, "m.png")
    sortie = os.path.join(TMP, f"f{w}x{h}{haut}{bas}.png")
    im("-size", f"{w}x{h}", f"gradient:{haut}-{bas}", degrade)
    im("-size", f"{w}x{h}", "xc:none", "-fill", "white",
       "-draw", f"roundrectangle 0,0 {w-1},{h-1} {rayon},{rayon}", masque)
    im(degrade, masque, "-alpha", "off", "-compose", "CopyOpacity", "-composite",
       "-fill", "none", "-stroke", bas, "-strokewidth", str(1.5 * f),
       "-draw", f"roundrectangle {0.75*f},{0.75*f} {w-0.75*f-1},{h-0.75*f-1} {rayon},{rayon}",
       # a soft highlight on the upper half gives the tile some relief
       "-fill", "rgba(255,255,255,0.22)", "-stroke", "none",
       "-draw", f"roundrectangle {2*f},{2*f} {w-3*f},{h//2} {rayon-2*f},{rayon-2*f}",
       sortie)
    return sortie


def vers_gif(png, nom):
    """Writes the GIF with one transparent colour (GIF has no partial transparency)."""
    im(png, "-channel", "A", "-threshold", "50%", "+channel",
       "-background", "none", os.path.join(DEST, nom + ".gif"))


def texte(png, mot, taille, x=0, couleur="white", police=POLICE, gravite="center", contour="#000000A0", f=FACTEUR):
    """Writes a word; sizes and offsets are design pixels, drawn f times larger."""
    im(png, "-gravity", gravite, "-font", police, "-pointsize", str(taille * f),
       "-stroke", contour, "-strokewidth", str(2 * f), "-fill", couleur, "-annotate", f"+{x*f}+0", mot,
       "-stroke", "none", "-fill", couleur, "-annotate", f"+{x*f}+0", mot, png)


def dessine(png, mvg, f=FACTEUR):
    """Draws an MVG drawing written in design pixels, f times larger (stroke
    widths and arcs included)."""
    im(png, "-draw", f"scale {f},{f} " + mvg, png)


def bouton_texte(nom, mot, symbole, couleurs, largeur=128, hauteur=24):
    """A text button: a symbol on the left and the word, white on a coloured tile."""
    png = fond(largeur, hauteur, couleurs)
    copie = os.path.join(TMP, nom + ".png")
    shutil.copy(png, copie)
    taille = 15 if len(mot) <= 10 else 13
    if symbole:
        im(copie, "-gravity", "west", "-font", SYMBOLES, "-pointsize", str(15 * FACTEUR),
           "-fill", "white", "-stroke", "#000000A0", "-strokewidth", str(FACTEUR),
           "-annotate", f"+{6*FACTEUR}+0", symbole, copie)
        texte(copie, mot, taille, x=10)
    else:
        texte(copie, mot, taille)
    vers_gif(copie, nom)


def icone(nom, couleurs, taille=32, symbole=None, pts=None, mvg=None, police=SYMBOLES, couleur="white"):
    png = fond(taille, taille, couleurs, rayon=6 if taille > 24 else 5)
    copie = os.path.join(TMP, nom + ".png")
    shutil.copy(png, copie)
    if symbole:
        im(copie, "-gravity", "center", "-font", police,
           "-pointsize", str((pts or int(taille * 0.7)) * FACTEUR), "-fill", couleur,
           "-stroke", "#00000090", "-strokewidth", str(FACTEUR), "-annotate", "+0+0", symbole, copie)
    if mvg:
        dessine(copie, mvg)
    vers_gif(copie, nom)


def echelle(mvg, k):
    """Drawings are written for a 32 px tile; this rescales the numbers for 24 px."""
    if k == 1:
        return mvg
    sortie = []
    for mot in mvg.replace(",", " , ").split():
        try:
            v = float(mot)
            sortie.append(f"{v * k:.1f}")
        except ValueError:
            sortie.append(mot)
    return " ".join(sortie).replace(" , ", ",")


def bouche(x0, y0, x1, y1, debut, fin, epaisseur=2):
    """A mouth 2 px thick along the arc of the ellipse in the box x0,y0 x1,y1
    from angle `debut` to `fin` (degrees; a straight mouth when they are
    equal): a filled band with round ends, as MVG in design pixels. (A
    stroked arc or polyline is closed by a chord once drawn large.)"""
    import math
    cx, cy, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    e = epaisseur / 2
    if debut == fin:
        return (f"rectangle {x0},{cy - e} {x1},{cy + e} "
                f"circle {x0},{cy} {x0 + e},{cy} circle {x1},{cy} {x1 + e},{cy}")
    pas = [debut + (fin - debut) * i / 24 for i in range(25)]
    point = lambda a, d: (cx + (rx + d) * math.cos(math.radians(a)), cy + (ry + d) * math.sin(math.radians(a)))
    bord = [point(a, e) for a in pas] + [point(a, -e) for a in reversed(pas)]
    mvg = "polygon " + " ".join(f"{x:.2f},{y:.2f}" for x, y in bord)
    for a in (debut, fin):
        x, y = point(a, 0)
        mvg += f" circle {x:.2f},{y:.2f} {x + e:.2f},{y:.2f}"
    return mvg


def main():
    os.makedirs(DEST, exist_ok=True)

    # Text buttons: dialogs (1995 twips), exercise window (2055), journal (1695, 2415).
    bouton_texte("BtnT_Oui", "Oui", "✔", VERT)
    bouton_texte("BtnT_Non", "Non", "✖", ROUGE)
    bouton_texte("BtnT_Suite", "Suite", "➜", VERT)
    bouton_texte("BtnT_Terminer", "Terminer", "★", ORANGE)
    bouton_texte("BtnT_Verifier", "Vérifier", "✓", BLEU)
    bouton_texte("BtnT_Commencer", "Commencer", "▶", VERT)
    bouton_texte("BtnT_Quitter", "Quitter", "⌂", ROUGE)
    bouton_texte("BtnT_Abandonner", "Abandonner", "✖", ROUGE)
    bouton_texte("BtnT_Fermer", "Fermer", "✖", GRIS, largeur=108)
    bouton_texte("BtnT_Imprimer", "Imprimer", "", BLEU, largeur=108)
    bouton_texte("BtnT_Sauvegarder", "Enregistrer", "✔", VERT, largeur=150)
    bouton_texte("BtnT_Vers_TTexte", "Traitement de texte", "✎", VIOLET, largeur=150)
    bouton_texte("BtnT_VersTableur", "Vers le tableur", "☰", VIOLET, largeur=128)

    # The disabled picture: a flat, empty grey tile, shown for every disabled picture
    # button (a symbol there would read as an action of its own).
    png = fond(32, 32, ("#EEEEEE", "#C8C8C8"))
    copie = os.path.join(TMP, "des.png")
    shutil.copy(png, copie)
    vers_gif(copie, "Btn_Desactive")

    # Tool icons of the exercise window (420 x 435 twips): 24 x 24.
    petit = 24
    k = petit / 32
    icone("Btn_Aide", BLEU, petit, "?", pts=19)
    icone("Btn_Cassette", VIOLET, petit, "♫", pts=16)
    icone("Btn_Fermer", ROUGE, petit, "✖", pts=15)
    icone("Btn_Couper", ORANGE, petit, "✂", pts=17)
    icone("Btn_Defaire", ORANGE, petit, "↶", pts=19)
    icone("Btn_Copier", ORANGE, petit, mvg=echelle(
        "fill white stroke #7a4a00 stroke-width 1.5 rectangle 7,6 20,21 rectangle 12,11 25,26", k))
    icone("Btn_Coller", ORANGE, petit, mvg=echelle(
        "fill #f5deb3 stroke #7a4a00 stroke-width 1.5 rectangle 8,7 24,27 "
        "fill white rectangle 11,11 21,24 fill #7a4a00 rectangle 12,5 20,9", k))
    icone("Btn_ZoomPlus", BLEU, petit, mvg=echelle(
        "fill none stroke white stroke-width 3 circle 14,14 14,6 line 20,20 27,27 "
        "stroke-width 2.5 line 10,14 18,14 line 14,10 14,18", k))
    # "Langue au chat": a cat's head.
    icone("Btn_Passer", JAUNE, petit, mvg=echelle(
        "fill #FF9F1C stroke #7a4a00 stroke-width 1.2 polygon 7,12 8,3 15,9 polygon 25,12 24,3 17,9 "
        "circle 16,17 16,8 fill #3b2a00 stroke none circle 12,15 12,13 circle 20,15 20,13 "
        "fill #ff5a7a polygon 14.5,19 17.5,19 16,21 "
        "stroke #3b2a00 stroke-width 0.8 fill none line 4,18 11,19 line 4,21 11,20 line 28,18 21,19 line 28,21 21,20", k))
    icone("Btn_FlecheHautCourte", BLEU, petit, "▲", pts=14)
    icone("Btn_FlecheBasCourte", BLEU, petit, "▼", pts=14)
    icone("Btn_FlecheDroiteVerte", VERT, petit, "➜", pts=18)
    # Multiple choice boxes: a pointing hand (not ticked) and a tick.
    icone("Btn_IndexDroit", ("#FFFFFF", "#C9C9C9"), petit, "☞", pts=18, police=SYMBOLES_FINS, couleur="#1E63B8")
    icone("Btn_Coche", ("#FFFFFF", "#C9C9C9"), petit, "✔", pts=18, couleur="#2E8B1E")

    # Icons of the captioned buttons (main window, forms, results viewer): 32 x 32.
    icone("Btn_Nouveau", VERT, 32, mvg=(
        "fill white stroke none circle 13,11 13,6 ellipse 13,25 8,7 0,180 "
        "fill #FFEB3B stroke #7a5a00 stroke-width 1 rectangle 22,16 25,28 rectangle 18,20 29,24"))
    icone("Btn_Utilisateur", BLEU, 32, mvg=(
        "fill white stroke none circle 16,11 16,5 ellipse 16,27 10,8 0,180"))
    icone("Btn_Deconnecter", ORANGE, 32, mvg=(
        "fill #8d5a2b stroke #5a3510 stroke-width 1 rectangle 6,5 18,27 "
        "fill #FFEB3B stroke none circle 15,16 15,14.5 "
        "fill white stroke #5a3510 stroke-width 1 polygon 19,13 24,13 24,9 30,16 24,23 24,19 19,19"))
    icone("Btn_Histogramme", BLEU, 32, mvg=(
        "fill white stroke #0d3d73 stroke-width 1 rectangle 6,18 10,27 rectangle 14,10 18,27 rectangle 22,14 26,27 "
        "line 4,27 28,27"))
    icone("Btn_HistogrammeComparatif", BLEU, 32, mvg=(
        "fill #7ff7ff stroke #0d3d73 stroke-width 1 rectangle 4,14 12,27 rectangle 18,9 26,27 "
        "fill white rectangle 6,18 10,27 rectangle 20,12 24,27 line 3,27 29,27"))
    icone("Btn_Liste", VIOLET, 32, mvg=(
        "fill white stroke #4a1f80 stroke-width 1 rectangle 7,5 25,27 "
        "stroke #4a1f80 stroke-width 2 line 10,10 22,10 line 10,15 22,15 line 10,20 22,20 line 10,24 18,24"))
    icone("Btn_Poubelle", GRIS, 32, mvg=(
        "fill #607D8B stroke #263238 stroke-width 1 rectangle 9,10 23,28 rectangle 6,7 26,10 rectangle 13,4 19,7 "
        "stroke #CFD8DC stroke-width 1.5 line 13,13 13,25 line 16,13 16,25 line 19,13 19,25"))
    icone("Btn_Modifier", ORANGE, 32, "✎", pts=24)
    icone("Btn_Professeurs", VIOLET, 32, "⚙", pts=24)
    icone("Btn_Couleurs", ("#FFFFFF", "#D0D0D0"), 32, mvg=(
        "stroke #333333 stroke-width 1 fill #E53935 circle 12,12 12,6 fill #43A047 circle 20,12 20,6 "
        "fill #1E88E5 circle 16,20 16,14"))
    icone("Btn_Web", BLEU, 32, mvg=(
        "fill #4FC3F7 stroke white stroke-width 1.5 circle 16,16 16,5 fill none ellipse 16,16 5,11 0,360 "
        "line 5,16 27,16 line 7,10 25,10 line 7,22 25,22"))
    icone("Btn_Quitter", ROUGE, 32, mvg=(
        "fill #8d5a2b stroke #3e1f00 stroke-width 1 rectangle 6,4 20,28 fill #FFEB3B stroke none circle 17,16 17,14.6 "
        "fill white stroke #3e1f00 stroke-width 1 polygon 20,13 25,13 25,9 30,16 25,23 25,19 20,19"))
    icone("Btn_FlecheRetour", BLEU, 32, "↩", pts=24)
    icone("Btn_Imprimer", GRIS, 32, mvg=(
        "fill white stroke #263238 stroke-width 1 rectangle 10,4 22,12 "
        "fill #546E7A rectangle 5,12 27,23 fill white rectangle 10,19 22,29 "
        "stroke #90A4AE line 12,23 20,23 line 12,26 20,26 fill #76FF03 stroke none circle 24,15 24,14"))
    icone("Btn_Valider", VERT, 32, "✔", pts=24)
    icone("Btn_Annuler", ROUGE, 32, "✖", pts=22)
    icone("Btn_Calculer", ORANGE, 32, "↻", pts=24)

    # Logos.
    F = FACTEUR
    png = os.path.join(TMP, "kvz.png")
    im("-size", f"{120*F}x{48*F}", "xc:none", "-font", POLICE, "-pointsize", str(26 * F), "-gravity", "center",
       "-stroke", "#1E63B8", "-strokewidth", str(4 * F), "-annotate", f"+0-{4*F}", "Lexorama",
       "-stroke", "none", "-fill", "#FFD54F", "-annotate", f"+0-{4*F}", "Lexorama",
       "-font", POLICE, "-pointsize", str(10 * F), "-fill", "#1E63B8", "-annotate", f"+0+{16*F}", "le français en jouant",
       png)
    vers_gif(png, "LogoKVZ")

    png = os.path.join(TMP, "splash.png")
    im("-size", f"{300*F}x{140*F}", "xc:none",
       "-fill", "#1E63B8", "-draw", f"scale {F},{F} roundrectangle 2,2 297,137 18,18",
       "-fill", "#7EC8FF", "-draw", f"scale {F},{F} roundrectangle 8,8 291,131 14,14",
       "-font", POLICE, "-pointsize", str(48 * F), "-gravity", "center",
       "-stroke", "#0d3d73", "-strokewidth", str(6 * F), "-annotate", f"+0-{14*F}", "Lexorama",
       "-stroke", "none", "-fill", "#FFEB3B", "-annotate", f"+0-{14*F}", "Lexorama",
       "-pointsize", str(17 * F), "-fill", "#0d3d73", "-annotate", f"+0+{36*F}", "Lire, écrire, jouer avec les mots",
       png)
    vers_gif(png, "logokestrova")

    # A dialog logo: drawn LOGO pixels high (a 96 px design).
    L = LOGO / 96
    png = os.path.join(TMP, "att.png")
    im("-size", f"{LOGO}x{LOGO}", "xc:none", "-fill", "#FFD600", "-stroke", "#C62828", "-strokewidth", "6",
       "-draw", f"scale {L},{L} polygon 48,8 90,86 6,86", "-font", POLICE, "-pointsize", str(56 * L), "-gravity", "center",
       "-fill", "#C62828", "-stroke", "none", "-annotate", f"+0+{10*L:.0f}", "!", png)
    vers_gif(png, "LogoAttention")

    # Also the evaluation warning's logo: drawn LOGO pixels high.
    L = LOGO / 32
    png = fond(32, 32, ORANGE, f=L)
    shutil.copy(png, os.path.join(TMP, "eval.png"))
    png = os.path.join(TMP, "eval.png")
    dessine(png, "fill white stroke #7a4a00 stroke-width 1 rectangle 8,5 24,28 "
                 "stroke #C62828 stroke-width 2.5 fill none line 11,13 14,16 line 14,16 20,9 "
                 "stroke #7a4a00 stroke-width 1.5 line 11,21 21,21 line 11,24 18,24", f=L)
    vers_gif(png, "LogoEvaluation")

    png = fond(32, 32, VERT)
    shutil.copy(png, os.path.join(TMP, "bon.png"))
    png = os.path.join(TMP, "bon.png")
    texte(png, "10", 14, couleur="white")
    dessine(png, "fill none stroke white stroke-width 2 circle 16,16 16,4")
    vers_gif(png, "LogoBilanActive")

    png = fond(32, 32, GRIS)
    shutil.copy(png, os.path.join(TMP, "pasbon.png"))
    png = os.path.join(TMP, "pasbon.png")
    texte(png, "10", 14, couleur="#F5F5F5", contour="#9E9E9E80")
    dessine(png, "fill none stroke #F5F5F5 stroke-width 2 circle 16,16 16,4 line 7,25 25,7")
    vers_gif(png, "LogoBilanDesactive")

    # Score pictures bilan0 (weak) to bilan5 (perfect): a face that smiles more and more.
    # Also the retry question's logo: drawn LOGO pixels high.
    visages = [
        ("#FF8A65", bouche(9, 18, 23, 28, 200, 340)),    # sad
        ("#FFB74D", bouche(9, 18, 23, 28, 220, 320)),
        ("#FFD54F", bouche(11, 22, 21, 22, 0, 0)),       # neutral
        ("#DCE775", bouche(9, 14, 23, 24, 30, 150)),
        ("#AED581", bouche(8, 12, 24, 24, 20, 160)),
        ("#81C784", bouche(7, 10, 25, 25, 10, 170)),     # big smile
    ]
    for n, (teinte, bouche_mvg) in enumerate(visages):
        png = os.path.join(TMP, f"b{n}.png")
        im("-size", f"{LOGO}x{LOGO}", "xc:none", "-fill", teinte, "-stroke", "#5D4037", "-strokewidth", "1.5",
           "-draw", f"scale {L},{L} circle 16,16 16,1.5", "-fill", "#3E2723", "-stroke", "none",
           "-draw", f"scale {L},{L} circle 11,12 11,10", "-draw", f"scale {L},{L} circle 21,12 21,10",
           "-fill", "#3E2723", "-stroke", "none", "-draw", f"scale {L},{L} " + bouche_mvg, png)
        vers_gif(png, f"bilan{n}")

    # Program icon (16 to 256 pixels), drawn at 256.
    grand = os.path.join(TMP, "i256.png")
    im("-size", "256x256", "xc:none", "-fill", "#1E63B8", "-draw", "scale 8,8 roundrectangle 0,0 31.9,31.9 7,7",
       "-font", POLICE, "-pointsize", str(26 * 8), "-gravity", "center", "-fill", "#FFEB3B", "-annotate", "+0+8", "L", grand)
    tailles = []
    for t in (16, 32, 48, 64, 128):
        p = os.path.join(TMP, f"i{t}.png")
        im(grand, "-resize", f"{t}x{t}", p)
        tailles.append(p)
    im(*tailles, grand, os.path.join(DEST, "Icone.ico"))
    # The desktop launcher's icon (scripts/lanceur).
    im(grand, "-depth", "8", os.path.join(DEST, "Icone.png"))

    shutil.rmtree(TMP, ignore_errors=True)


if __name__ == "__main__":
    main()
