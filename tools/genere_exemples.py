#!/usr/bin/env python3
"""Writes the sources of the sample volumes and the national statistics.

Usage: tools/genere_exemples.py [data folder]   (default: data)

Writes, under <data>/Volumes:
- one source folder per sample package (Lx_Exercice.xml and Meta.xml in
  ISO-8859-1, RTF explanation and help documents, a picture, a spoken
  instruction made with espeak-ng), listed in paquets.txt with its kind;
- the progressions and the free-choice list (Windows-1252, CR LF, "¬" between keys);
and <data>/Stat_Nat/Global-LxStat.txt, sample national figures for these exercises.

The outputs are committed; Lx_Paquet turns the folders into packages at build
time (tools/construit_volumes). Edit the texts here and run the script again.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

ICI = os.path.dirname(os.path.abspath(__file__))
DATA = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ICI, "..", "data")
VOLUMES = os.path.join(DATA, "Volumes")
SEP = "\u00ac"  # "¬", between the keys of one progression line
LIVRE = "Français"
TOME = "Cycles 2 et 3"


# ---------------------------------------------------------------- helpers

NBSP = "\u00a0"
# Sentences the pupil types and the module compares: written as on a keyboard.
TAPES = {"Texte.ExerciceDepart", "Texte.ExerciceExact", "Texte.ExercicePossible"}


def typo(t):
    """French spacing: a non-breaking space inside « » and before ? ! : ;
    so that a label never breaks a line there."""
    for avant, apres in (("« ", "«" + NBSP), (" »", NBSP + "»"), (" ?", NBSP + "?"), (" !", NBSP + "!"),
                         (" :", NBSP + ":"), (" ;", NBSP + ";")):
        t = t.replace(avant, apres)
    return t


def rtf(titre, paragraphes):
    """A small RTF document: a coloured title and paragraphs, Windows-1252."""
    def esc(t):
        sortie = []
        for ch in typo(t):
            if ch in "\\{}":
                sortie.append("\\" + ch)
            elif ord(ch) < 128:
                sortie.append(ch)
            else:
                try:
                    sortie.append("\\'%02x" % ch.encode("cp1252")[0])
                except UnicodeEncodeError:
                    sortie.append("\\u%d?" % ord(ch))
        return "".join(sortie)
    corps = ["{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}",
             "{\\colortbl ;\\red0\\green0\\blue160;\\red192\\green0\\blue0;\\red0\\green128\\blue0;}",
             "\\viewkind4\\uc1\\pard\\f0\\fs32\\b\\cf1 " + esc(titre) + "\\cf0\\b0\\fs24\\par",
             "\\par"]
    for p in paragraphes:
        # **mot** is written in bold red: the word the rule is about
        morceaux = esc(p).split("**")
        ligne = "".join(m if i % 2 == 0 else "\\b\\cf2 " + m + "\\cf0\\b0 " for i, m in enumerate(morceaux))
        corps.append(ligne + "\\par")
    corps.append("}")
    return ("\r\n".join(corps) + "\r\n").encode("cp1252")


def xml_latin1(racine):
    texte = '<?xml version="1.0" encoding="ISO-8859-1"?>\r\n' + racine + "\r\n"
    return texte.encode("iso-8859-1", "xmlcharrefreplace")


def element(nom, valeur):
    valeur = str(valeur) if nom in TAPES else typo(str(valeur))
    return f"<{nom}>{escape(valeur)}</{nom}>"


def ecran(champs):
    lignes = "".join("\r\n      " + element(k, v) for k, v in champs.items())
    return "    <Ecran>" + lignes + "\r\n    </Ecran>"


def exercice(parametres, ecrans):
    p = "".join(element(k, v) for k, v in parametres.items())
    return ("<Exercice>\r\n  <Parametres>" + p + "</Parametres>\r\n  <Liste_Ecrans>\r\n"
            + "\r\n".join(ecran(e) for e in ecrans) + "\r\n  </Liste_Ecrans>\r\n</Exercice>")


def meta(m):
    rdf = "".join(element(k, m[k]) for k in ("DC.Title", "DC.Identifier", "DC.Description"))
    exe = "".join(element(k, m[k]) for k in ("EXE.Livre", "EXE.Tome", "EXE.Chapitre", "EXE.Section",
                                              "EXE.Nature", "EXE.Titre", "EXE.NiveauClasse"))
    vie = "".join(element(k, m[k]) for k in ("VIE.Version", "VIE.Etat"))
    return f"<Lexorama>\r\n  <rdf:RDF>{rdf}</rdf:RDF>\r\n  <Exe>{exe}</Exe>\r\n  <Vie>{vie}</Vie>\r\n</Lexorama>"


def voix(texte, chemin):
    """The spoken instruction: espeak-ng in French, made small (11 kHz mono)."""
    brut = chemin + ".brut.wav"
    subprocess.run(["espeak-ng", "-v", "fr", "-s", "135", "-w", brut, texte], check=True)
    subprocess.run(["sox", brut, "-r", "11025", "-c", "1", "-b", "16", chemin, "gain", "-n", "-1"], check=True)
    os.remove(brut)


def image(chemin, mots, fond, dessin=None):
    """A 240 x 160 picture (enlargeable): a coloured card with the key words."""
    args = ["convert", "-size", "240x160", f"gradient:#FFFFFF-{fond}",
            "-fill", "none", "-stroke", "#555555", "-strokewidth", "3",
            "-draw", "roundrectangle 4,4 235,155 16,16"]
    if dessin:
        args += ["-stroke", "#333333", "-strokewidth", "2", "-draw", dessin]
    args += ["-font", "Liberation-Sans-Bold", "-stroke", "none", "-fill", "#1E3A8A", "-gravity", "center"]
    n = len(mots)
    for i, mot in enumerate(mots):
        y = int((i - (n - 1) / 2) * 34)
        args += ["-pointsize", "28", "-annotate", f"+0+{y}", mot]
    args += ["-colors", "64", chemin]
    subprocess.run(args, check=True)


def ecrit(chemin, octets):
    os.makedirs(os.path.dirname(chemin), exist_ok=True)
    with open(chemin, "wb") as f:
        f.write(octets)


# ---------------------------------------------------------------- the samples

# Fields every page of every sample carries, so that the samples show the whole format.
def commun(consigne, compte=True, type_page="Exercice", **autres):
    e = {"Data.TypePage": type_page, "Texte.Consigne": consigne, "Data.Police": "Arial",
         "Data.Taille": 16, "Flag.Gras": 0, "Flag.BilanComptabiliser": 1 if compte else 0,
         "Flag.MontrerAvantDeCommencer": 0, "Data.AideRTF.Fichier": "aide.rtf"}
    e.update(autres)
    return e


def explication(consigne):
    return {"Data.TypePage": "Explication", "Texte.Consigne": consigne,
            "Data.Explication.Fichier": "explication.rtf", "Data.ImageFichier": "image.gif",
            "Flag.BilanComptabiliser": 0}


def oral(e):
    e.update({"Data.ConsigneSonore.Fichier": "consigne.wav", "Data.ConsigneSonore.VolumeGauche": 100,
              "Data.ConsigneSonore.VolumeDroit": 100, "Data.ImageFichier": "image.gif"})
    return e


PAQUETS = []


def paquet(genre, chapitre, section, fichier, m, ecrans, explication_rtf, aide_rtf, parole, img,
           parametres=None):
    m.update({"EXE.Chapitre": chapitre, "EXE.Section": section})
    PAQUETS.append(dict(genre=genre, chapitre=chapitre, section=section, fichier=fichier, meta=m,
                        ecrans=ecrans, explication=explication_rtf, aide=aide_rtf, parole=parole, image=img,
                        parametres=parametres or {"Flag.OrdreAleatoire": 0, "Flag.Evaluation": 0,
                                                  "Flag.PasserEcran": 1}))


def m(ident, titre, lecon, description, nature, niveau):
    """Metadata: titre is the exercise's own title (DC.Title), lecon the lesson it
    belongs to (EXE.Titre); the report prints both, so they differ."""
    return {"DC.Title": titre, "DC.Identifier": ident, "DC.Description": description,
            "EXE.Livre": LIVRE, "EXE.Tome": TOME,
            "EXE.Nature": nature, "EXE.Titre": lecon, "EXE.NiveauClasse": niveau,
            "VIE.Version": 100, "VIE.Etat": "Publié"}


paquet("ExoSurligne", "Grammaire", "Nature des mots", "nature-des-mots.zip",
       m("LX-GRA-001", "Noms, verbes et adjectifs", "La nature des mots",
         "Surligner les noms, les verbes et les adjectifs.", "Surlignage", "08.00 CE2 (8 ans)"),
       [explication("Lis bien cette page, puis clique sur Suite."),
        oral(commun("Surligne en jaune les noms et en rouge les verbes.",
                    **{"Texte.Exercice": "Le <chat> {mange} sa <soupe>.\nLa <maîtresse> {lit} une <histoire>.",
                       "Texte.Commentaires": "<chat> est un nom : on peut dire « le chat ».\n"
                                             "{mange} est un verbe : « il mange, je mange ».",
                       "Texte.DelimiteurJaune": "Noms", "Texte.DelimiteurRouge": "Verbes",
                       "Texte.DelimiteurBleu": "", "Texte.DelimiteurVert": ""})),
        commun("Surligne les noms en jaune, les verbes en rouge et les adjectifs en bleu.",
               **{"Texte.Exercice": "Un <oiseau> [bleu] {chante} dans le [grand] <jardin>.\n"
                                    "Les <enfants> {jouent} avec un <ballon> [rouge].",
                  "Texte.Commentaires": "[bleu] dit comment est l'oiseau : c'est un adjectif.",
                  "Texte.DelimiteurJaune": "Noms", "Texte.DelimiteurRouge": "Verbes",
                  "Texte.DelimiteurBleu": "Adjectifs", "Texte.DelimiteurVert": ""}),
        commun("Entraînement (ne compte pas) : surligne seulement les verbes. Attention aux pièges !",
               compte=False,
               **{"Texte.Exercice": "(Le) chien {court}. (Mon) frère {dessine}. (Une) fleur {pousse}.",
                  "Texte.Commentaires": "(Le) est un déterminant, pas un verbe.",
                  "Texte.DelimiteurJaune": "", "Texte.DelimiteurRouge": "Verbes",
                  "Texte.DelimiteurBleu": "", "Texte.DelimiteurVert": "Hors sélection",
                  "Flag.MontrerAvantDeCommencer": 1})],
       ("La nature des mots", ["Un **nom** désigne une personne, un animal ou une chose : le chat, la maîtresse.",
                               "Un **verbe** dit ce que l'on fait : il mange, elle lit.",
                               "Un **adjectif** dit comment est le nom : un oiseau bleu."]),
       ("Aide", ["Pour trouver un verbe, change le temps : « il mange » devient « il mangeait ».",
                 "Pour trouver un nom, mets « le » ou « la » devant."]),
       "Surligne en jaune les noms et en rouge les verbes.",
       (["nom", "verbe", "adjectif"], "#FFE082", None))

paquet("ExoTrous", "Orthographe", "Homophones", "homophones-a-et.zip",
       m("LX-ORT-001", "a ou à ? et ou est ?", "Les homophones a, à, et, est",
         "Compléter des phrases avec a, à, et, est.", "Texte à trous", "08.00 CE2 (8 ans)"),
       [explication("Lis la règle, puis clique sur Suite."),
        oral(commun("Écris a ou à dans chaque case.",
                    **{"Texte.Exercice": "Paul <a> un vélo neuf. Il va <à> l'école <à> pied.\n"
                                         "Léa <a> perdu son crayon.",
                       "Flag.ToleranceMajuscules": 1})),
        commun("Fais glisser et ou est dans les cases.",
               **{"Texte.Exercice": "Le ciel <est> bleu <et> le soleil brille.\nMa sœur <est> grande <et> gentille.",
                  "Flag.EtiquettesAGlisser": 1, "Texte.Intrus": "ai|es"}),
        commun("Entraînement (ne compte pas) : clique sur une case pour y poser l'étiquette.", compte=False,
               **{"Texte.Exercice": "Tom <a> faim <et> il <est> pressé.",
                  "Flag.EtiquettesSequentielles": 1, "Flag.ToleranceAccents": 1})],
       ("a ou à ? et ou est ?", ["**a** sans accent, c'est le verbe avoir : on peut dire **avait**.",
                                 "**à** avec un accent ne se remplace pas par avait.",
                                 "**est**, c'est le verbe être : on peut dire **était**.",
                                 "**et** relie deux mots : on peut dire **et puis**."]),
       ("Aide", ["Remplace par « avait » : si la phrase a du sens, écris a.",
                 "Remplace par « était » : si la phrase a du sens, écris est."]),
       "Écris a ou à dans chaque case.",
       (["a  ou  à", "et  ou  est"], "#B3E5FC", None))

paquet("ExoQCM", "Orthographe", "Homophones", "qcm-homophones.zip",
       m("LX-ORT-002", "Choisis le bon mot", "Les homophones a, à, et, est",
         "Questions à choix multiples sur a/à et et/est.", "QCM", "09.00 CM1 (9 ans)"),
       [explication("Lis la règle avant de répondre."),
        oral(commun("Coche la bonne réponse.",
                    **{"Texte.Question": "Mon frère ... dix ans.",
                       "Texte.Reponse1": "a", "Flag.ReponseVrai1": 1,
                       "Texte.Commentaire1": "Oui : on peut dire « mon frère avait dix ans ».",
                       "Texte.Reponse2": "à", "Flag.ReponseVrai2": 0,
                       "Texte.Commentaire2": "Non : « à » ne peut pas être remplacé par « avait ».",
                       "Texte.Reponse3": "as", "Flag.ReponseVrai3": 0,
                       "Texte.Commentaire3": "« as » va avec « tu » : tu as.",
                       "Data.DocumentRTF.Fichier": "document.rtf"})),
        commun("Coche toutes les phrases bien écrites.",
               **{"Texte.Question": "Quelles phrases sont justes ?",
                  "Texte.Reponse1": "Le chat est noir et blanc.", "Flag.ReponseVrai1": 1,
                  "Texte.Reponse2": "Le chat et noir est blanc.",
                  "Texte.Reponse3": "La maison est grande et belle.", "Flag.ReponseVrai3": 1,
                  "Texte.Reponse4": "Il est parti à la plage.", "Flag.ReponseVrai4": 1,
                  "Texte.Reponse5": "Il est parti a la plage.",
                  "Texte.Commentaire5": "« à la plage » : on ne peut pas dire « avait la plage »."}),
        commun("Entraînement (ne compte pas).", compte=False,
               **{"Texte.Question": "Quel mot peut-on mettre ? Elle ... contente.",
                  "Texte.Reponse1": "est", "Flag.ReponseVrai1": 1,
                  "Texte.Reponse2": "était", "Flag.ReponsePossible2": 1,
                  "Texte.Commentaire2": "C'est possible, mais on demandait le présent.",
                  "Texte.Reponse3": "et"})],
       ("Choisis le bon mot", ["Remplace **a** par **avait** et **est** par **était**.",
                               "Si cela marche, le mot est un verbe."]),
       ("Aide", ["Lis la phrase à voix basse avec « avait » ou « était »."]),
       "Coche la bonne réponse.",
       (["a  à", "et  est"], "#C8E6C9", None))

paquet("ExoTransforme", "Grammaire", "Accords", "singulier-pluriel.zip",
       m("LX-GRA-002", "Du singulier au pluriel", "Les accords dans la phrase",
         "Récrire des phrases au pluriel.", "Transformation", "08.00 CE2 (8 ans)"),
       [explication("Lis la règle du pluriel."),
        oral(commun("Écris cette phrase au pluriel.",
                    **{"Texte.ExerciceDepart": "Le chat noir dort.",
                       "Texte.ExerciceExact": "Les chats noirs dorment.",
                       "Texte.ExercicePossible": "Des chats noirs dorment.",
                       "Texte.CommentaireExact": "Bravo ! Le nom, l'adjectif et le verbe sont accordés.",
                       "Texte.CommentairePossible": "C'est juste, mais garde le même déterminant : le → les.",
                       "Data.NbPoints": 3, "Flag.ToleranceSautsLignes": 1, "Flag.TolerancePonctuation": 0,
                       "Flag.ToleranceMajuscules": 0, "Flag.ToleranceAccents": 0})),
        commun("Écris cette phrase au pluriel.",
               **{"Texte.ExerciceDepart": "Un oiseau chante dans l'arbre.",
                  "Texte.ExerciceExact": "Des oiseaux chantent dans l'arbre.|Des oiseaux chantent dans les arbres.",
                  "Texte.CommentaireExact": "Oiseau devient oiseaux, avec un x !",
                  "Data.NbPoints": 2, "Flag.TolerancePonctuation": 1}),
        commun("Entraînement (ne compte pas) : écris au masculin.", compte=False,
               **{"Texte.ExerciceDepart": "La chanteuse est heureuse.",
                  "Texte.ExerciceExact": "Le chanteur est heureux.",
                  "Data.NbPoints": 2, "Flag.ToleranceMajuscules": 1})],
       ("Du singulier au pluriel", ["Au pluriel, le nom prend souvent un **s** : un chat, des chats.",
                                    "Les noms en -eau prennent un **x** : un oiseau, des oiseaux.",
                                    "Le verbe s'accorde aussi : il dort, ils **dorment**."]),
       ("Aide", ["Change le déterminant d'abord, puis le nom, l'adjectif et le verbe."]),
       "Écris cette phrase au pluriel.",
       (["un chat", "des chats"], "#FFCCBC", None))

paquet("ExoAssocie", "Grammaire", "Genre", "masculin-féminin.zip",
       m("LX-GRA-003", "Masculin ou féminin ?", "Le genre des noms",
         "Ranger des noms selon leur genre.", "Association", "07.00 CE1 (7 ans)"),
       [explication("Lis la règle, puis range les mots."),
        commun("Range chaque nom : masculin ou féminin ?",
               **{"Data.ConsigneSonore.Fichier": "consigne.wav", "Data.ConsigneSonore.VolumeGauche": 100,
                  "Data.ConsigneSonore.VolumeDroit": 100,
                  "Data.NombreCategories": 2, "Flag.DispositionVerticale": 1,
                  "Texte.Libelle1": "Masculin (un, le)", "Texte.Table1": "<un> lapin\n<le> soleil\n<un> cahier",
                  "Texte.Libelle2": "Féminin (une, la)", "Texte.Table2": "<une> pomme\n<la> lune\n<une> trousse",
                  "Data.ImageFichier1": "image.gif"}),
        commun("Range chaque mot dans sa famille.",
               **{"Data.NombreCategories": 3, "Flag.DispositionVerticale": 0,
                  "Texte.Libelle1": "Noms", "Texte.Table1": "maison\nchien\ncrayon",
                  "Texte.Libelle2": "Verbes", "Texte.Table2": "courir\nchanter\nmanger",
                  "Texte.Libelle3": "Adjectifs", "Texte.Table3": "petit\njoli\nrapide"}),
        commun("Entraînement (ne compte pas) : singulier ou pluriel ?", compte=False,
               **{"Data.NombreCategories": 2, "Flag.MontrerAvantDeCommencer": 1,
                  "Texte.Libelle1": "Singulier", "Texte.Table1": "le vélo\nune fille",
                  "Texte.Libelle2": "Pluriel", "Texte.Table2": "les vélos\ndes filles"})],
       ("Masculin ou féminin ?", ["On dit **un** ou **le** devant un nom masculin : un lapin.",
                                  "On dit **une** ou **la** devant un nom féminin : une pomme."]),
       ("Aide", ["Essaie de dire « un » puis « une » devant le mot : lequel sonne juste ?"]),
       "Range chaque nom, masculin ou féminin.",
       (["un  /  une", "le  /  la"], "#E1BEE7", None))

paquet("ExoSouligne", "Conjugaison", "Verbes", "souligne-verbes.zip",
       m("LX-CON-001", "Trouve les verbes", "Reconnaître le verbe",
         "Souligner les verbes conjugués, barrer les intrus.", "Soulignement", "09.00 CM1 (9 ans)"),
       [explication("Lis la règle, puis clique sur Suite."),
        oral(commun("Souligne les verbes conjugués.",
                    **{"Texte.Exercice": "Le facteur <apporte> le courrier. Les enfants <lisent> {une lettre}.\n"
                                         "Nous <partons> en vacances demain.",
                       "Texte.Commentaires": "<apporte> vient du verbe apporter.\n<lisent> vient du verbe lire."})),
        commun("Barre les mots qui ne sont pas des verbes.",
               **{"Texte.Exercice": "<table> courir [vite] sauter <jaune> chanter <maison>",
                  "Flag.Barrer": 1,
                  "Texte.Commentaires": "<table> est un nom.\n<jaune> est un adjectif.\n"
                                        "{maison} est un nom : il fallait le barrer."}),
        commun("Entraînement (ne compte pas) : souligne le verbe.", compte=False,
               **{"Texte.Exercice": "Le bébé <dort> dans son lit.", "Flag.MontrerAvantDeCommencer": 1})],
       ("Trouve les verbes", ["Le **verbe** change quand on change le temps de la phrase.",
                              "Aujourd'hui il **joue**, hier il **jouait**, demain il **jouera**."]),
       ("Aide", ["Dis la phrase avec « hier » ou « demain » : le mot qui change est le verbe."]),
       "Souligne les verbes conjugués.",
       (["hier", "aujourd'hui", "demain"], "#DCEDC8", None))

paquet("ExoDesordrePhrase", "Grammaire", "Phrase", "phrases-en-désordre.zip",
       m("LX-GRA-004", "Remets la phrase en ordre", "La phrase",
         "Reconstituer des phrases à partir de leurs mots.", "Phrase en désordre", "07.00 CE1 (7 ans)"),
       [explication("Lis la règle de la phrase."),
        oral(commun("Clique sur les mots dans l'ordre pour écrire la phrase.",
                    **{"Texte.Exercice": "Le petit chat/boit/son lait/./"})),
        commun("Remets les mots dans l'ordre. Attention, il y a un intrus !",
               **{"Texte.Exercice": "Les enfants/jouent/dans la cour/de l'école/.",
                  "Texte.Intrus": "mange"}),
        commun("Entraînement (ne compte pas).", compte=False,
               **{"Texte.Exercice": "Il/pleut/beaucoup/aujourd'hui/."})],
       ("Remets la phrase en ordre", ["Une phrase commence par une **majuscule**.",
                                      "Elle se termine par un **point**.",
                                      "Les mots sont dans un ordre qui a du sens."]),
       ("Aide", ["Cherche d'abord le mot avec une majuscule : c'est le début de la phrase."]),
       "Clique sur les mots dans l'ordre pour écrire la phrase.",
       (["Le chat", "boit", "son lait."], "#FFF9C4", None))

paquet("ExoRelieTexte", "Grammaire", "Phrase", "relier-les-phrases.zip",
       m("LX-GRA-005", "Relie les morceaux de phrases", "La phrase",
         "Relier le début et la fin de chaque phrase.", "Relier", "08.00 CE2 (8 ans)"),
       [explication("Lis la règle, puis relie les phrases."),
        oral(commun("Relie le début et la fin de chaque phrase.",
                    **{"Texte.Exercice": "Le boulanger |fait du pain.\nLe pompier |éteint le feu.\n"
                                         "La maîtresse |corrige les cahiers."})),
        commun("Relie le début et la fin de chaque phrase.",
               **{"Texte.Exercice": "En hiver, |il neige souvent.\nAu printemps, |les fleurs poussent.\n"
                                    "En été, |nous allons à la mer.\nEn automne, |les feuilles tombent."}),
        commun("Entraînement (ne compte pas).", compte=False,
               **{"Texte.Exercice": "Le chien |aboie.\nLe chat |miaule."})],
       ("Relie les morceaux de phrases", ["Chaque phrase a un **début** et une **fin**.",
                                          "Lis la phrase entière : elle doit avoir du sens."]),
       ("Aide", ["Lis chaque début avec toutes les fins, et garde celle qui a du sens."]),
       "Relie le début et la fin de chaque phrase.",
       (["début  +  fin", "= phrase"], "#B2DFDB", None))


# ---------------------------------------------------------------- progressions

def ligne_exercice(p):
    return SEP.join(["[EXERCICE]" + p["genre"], "[LIVRE]" + LIVRE, "[TOME]" + TOME,
                     "[CHAPITRE]" + p["chapitre"], "[SECTION]" + p["section"],
                     "[FICHIER]" + p["fichier"], "[TITRE]" + p["meta"]["DC.Title"]])


def par_genre(g):
    return next(p for p in PAQUETS if p["genre"] == g)


def progressions():
    ex = lambda g: ligne_exercice(par_genre(g))
    grammaire = [
        "[DESCRIPTION]Grammaire : la nature des mots et la phrase" + SEP + "[TYPE]Progression",
        "[MESSAGE]Bonjour !" + SEP + "Nous allons chercher les noms, les verbes et les adjectifs." + SEP
        + "Clique sur Suite pour commencer.",
        ex("ExoSurligne"),
        "# Si note < 05 REVISION_NOMS",
        "# Saut vers SUITE_PHRASES",
        "# REVISION_NOMS",
        "[MESSAGE]Revoyons ensemble les noms avec un exercice de rangement.",
        ex("ExoAssocie"),
        "# SUITE_PHRASES",
        ex("ExoSouligne"),
        "[PAUSE]",
        "[MESSAGE]Te revoilà ! Nous allons maintenant construire des phrases.",
        ex("ExoDesordrePhrase"),
        "# Si note > 07 FIN_DU_MODULE",
        ex("ExoRelieTexte"),
        "# FIN_DU_MODULE",
        "[FIN]",
    ]
    orthographe = [
        "[DESCRIPTION]Orthographe : a/à, et/est et les accords" + SEP + "[TYPE]Progression",
        "[MESSAGE]Dans ce module, tu vas apprendre à ne plus confondre a et à, et et est.",
        ex("ExoTrous"),
        ex("ExoQCM"),
        "# Si note > 05 ACCORDS______",
        "[MESSAGE]Relis bien la règle : remplace par « avait » ou « était » avant d'écrire.",
        "[PAUSE]",
        "# ACCORDS______",
        ex("ExoTransforme"),
        "[FIN]",
    ]
    ordre = sorted(PAQUETS, key=lambda p: (p["chapitre"], p["section"], p["fichier"]))
    libre = ["[DESCRIPTION]Tous les exercices d'exemple" + SEP + "[TYPE]Libre choix"]
    libre += [ligne_exercice(p) for p in ordre]
    return {"Prog_Grammaire.txt": grammaire, "Prog_Orthographe.txt": orthographe,
            "Libre_Exemples.txt": libre}


def stat_nat():
    """Sample national figures: a plausible sum and count for the primary-school ages."""
    classes = []
    with open(os.path.join(DATA, "Libelles", "Nomenclature_Niveaux.txt"), "rb") as f:
        for ligne in f.read().decode("cp1252").split("\r\n"):
            if ligne.strip():
                classes.append(ligne[:5])
    hasard = random.Random(2024)
    lignes = []
    for p in sorted(PAQUETS, key=lambda p: p["meta"]["DC.Identifier"]):
        cible = float(p["meta"]["EXE.NiveauClasse"][:5])
        cles = ["[DC.IDENTIFIER]" + p["meta"]["DC.Identifier"], "[VIE.VERSION]" + str(p["meta"]["VIE.Version"])]
        for c in classes:
            age = float(c)
            n = 0
            if 6.0 <= age < 12.0:
                n = max(0, int(400 - 120 * abs(age - cible) + hasard.randint(-30, 30)))
            moyenne = min(95, max(20, 62 + 9 * (age - cible) + hasard.randint(-5, 5)))
            cles += [f"[T{c}]{int(round(moyenne * n))}", f"[N{c}]{n}"]
        lignes.append(SEP.join(cles) + SEP)
    return "".join(l + "\r\n" for l in lignes).encode("cp1252")


def main():
    if os.path.isdir(VOLUMES):
        shutil.rmtree(VOLUMES)
    liste = ["# Sample packages: <kind> <livre/tome/chapitre/section/fichier.zip>",
             "# Each is built by Lx_Paquet from the folder of the same path without .zip."]
    for p in PAQUETS:
        chemin = "/".join([LIVRE, TOME, p["chapitre"], p["section"], p["fichier"]])
        dossier = os.path.join(VOLUMES, chemin[:-4])
        liste.append(f"{p['genre']} {chemin}")
        ecrit(os.path.join(dossier, "Lx_Exercice.xml"), xml_latin1(exercice(p["parametres"], p["ecrans"])))
        ecrit(os.path.join(dossier, "Meta.xml"), xml_latin1(meta(p["meta"])))
        ecrit(os.path.join(dossier, "explication.rtf"), rtf(*p["explication"]))
        ecrit(os.path.join(dossier, "aide.rtf"), rtf(*p["aide"]))
        if any("Data.DocumentRTF.Fichier" in e for e in p["ecrans"]):
            ecrit(os.path.join(dossier, "document.rtf"),
                  rtf("Rappel", ["**a** = avait ; **à** ne change pas.", "**est** = était ; **et** = et puis."]))
        mots, teinte, dessin = p["image"]
        image(os.path.join(dossier, "image.gif"), mots, teinte, dessin)
        voix(p["parole"], os.path.join(dossier, "consigne.wav"))
    ecrit(os.path.join(VOLUMES, "paquets.txt"), ("\n".join(liste) + "\n").encode("utf-8"))
    for nom, lignes in progressions().items():
        ecrit(os.path.join(VOLUMES, "Progressions", nom),
              "".join(typo(l) + "\r\n" for l in lignes).encode("cp1252"))
    ecrit(os.path.join(DATA, "Stat_Nat", "Global-LxStat.txt"), stat_nat())


if __name__ == "__main__":
    main()
