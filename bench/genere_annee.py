#!/usr/bin/env python3
"""Writes a school year of results into an installation, as the main program
stores them: member files, one results file per pupil, some journals, the
establishment's statistics.

  bench/genere_annee.py <folder holding Lexorama/> [--eleves 300] [--resultats 500]
                        [--fin 2026-12-12] [--graine 1]

The folder gets _Membres-<establishment>/ and Lexorama/Etabliss-<establishment>/Bilans/
(the establishment identifier of the suite's default, or the one of
Lexorama/Programme/Modules/KVZ_LexoramaEtabCourant.ini). Two teachers are added.
"""
import argparse
import datetime
import os
import random

ETAB_DEFAUT = "E-4C58-0D2A-91F3"
SAUT = "\xac"
NATURES = ["Surlignage", "Texte à trous", "QCM", "Transformation", "Association", "Soulignement",
           "Phrase en désordre", "Relie-texte"]
NOMS = ["Martin", "Bernard", "Dubois", "Thomas", "Robert", "Richard", "Petit", "Durand", "Leroy", "Moreau",
        "Simon", "Laurent", "Lefèvre", "Michel", "Garcia", "David", "Bertrand", "Roux", "Vincent", "Fournier",
        "Morel", "Girard", "André", "Lefebvre", "Mercier", "Dupont", "Lambert", "Bonnet", "François", "Martinez"]
PRENOMS = ["Léa", "Hugo", "Chloé", "Lucas", "Emma", "Louis", "Inès", "Jules", "Zoé", "Gabriel", "Manon",
           "Raphaël", "Jade", "Arthur", "Louise", "Nathan", "Alice", "Théo", "Lina", "Noé", "Élise", "Maël"]
CLASSES = [(4.00, "04.00"), (4.25, "04.25"), (4.50, "04.50"), (4.75, "04.75"), (5.00, "05.00"), (5.25, "05.25"),
           (5.50, "05.50"), (5.75, "05.75"), (6.00, "06.00"), (6.25, "06.25"), (6.50, "06.50"), (6.75, "06.75"),
           (7.00, "07.00"), (7.50, "07.50"), (8.00, "08.00"), (8.50, "08.50"), (9.00, "09.00"), (9.50, "09.50"),
           (10.00, "10.00"), (10.50, "10.50"), (11.00, "11.00"), (11.50, "11.50"), (12.00, "12.00"),
           (12.50, "12.50"), (13.00, "13.00"), (13.50, "13.50"), (14.00, "14.00"), (14.50, "14.50"),
           (15.00, "15.00"), (15.50, "15.50"), (16.00, "16.00"), (16.50, "16.50"), (17.00, "17.00"),
           (17.50, "17.50"), (18.00, "18.00"), (19.00, "19.00")]


def classe_age(naissance, jour):
    a = (jour - naissance).days / 365.0
    c = CLASSES[0][1]
    for seuil, nom in CLASSES[1:]:
        if a > seuil:
            c = nom
    return c


def exercices(rnd):
    ex = []
    sujets = [("CON", "Conjugaison"), ("GRA", "Grammaire"), ("ORT", "Orthographe"), ("VOC", "Vocabulaire")]
    for i in range(64):
        code, chapitre = sujets[i % 4]
        n = i // 4 + 1
        ident = "LX-%s-%03d" % (code, n)
        ex.append({
            "id": ident, "version": "100", "titre": "%s %d : %s" % (chapitre, n, rnd.choice(
                ["le présent", "les accords", "les homophones", "le pluriel", "l'imparfait", "les adjectifs",
                 "le féminin", "les synonymes", "le passé composé", "la ponctuation"])),
            "nature": NATURES[i % 8], "livre": "Français", "tome": "Cycles 2 et 3", "chapitre": chapitre,
            "section": "Série %d" % ((n - 1) // 4 + 1), "niveau": ["08.00 CE2 (8 ans)", "09.00 CM1 (9 ans)", "10.00 CM2 (10 ans)"][n % 3],
            "etat": "Validé", "description": "Exercice d'entraînement n° %d." % n, "difficulte": rnd.uniform(-15, 15)})
    return ex


def ecrit_lignes(chemin, lignes, mode="w"):
    with open(chemin, mode, encoding="cp1252", newline="") as f:
        for l in lignes:
            f.write(l + "\r\n")


def enregistrement(paires):
    return "".join("%s%s%s" % (k, v, SAUT) for k, v in paires)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("racine")
    ap.add_argument("--eleves", type=int, default=300)
    ap.add_argument("--resultats", type=int, default=500)
    ap.add_argument("--fin", default="2026-12-12")
    ap.add_argument("--graine", type=int, default=1)
    a = ap.parse_args()
    rnd = random.Random(a.graine)
    etab = ETAB_DEFAUT
    ini = os.path.join(a.racine, "Lexorama", "Programme", "Modules", "KVZ_LexoramaEtabCourant.ini")
    if os.path.exists(ini):
        for l in open(ini, encoding="cp1252"):
            if l.startswith("[ETAB_ID]") and l[9:].strip():
                etab = l[9:].strip()
    membres = os.path.join(a.racine, "_Membres-" + etab)
    bilans = os.path.join(a.racine, "Lexorama", "Etabliss-" + etab, "Bilans")
    os.makedirs(membres, exist_ok=True)
    os.makedirs(bilans, exist_ok=True)
    fin = datetime.date.fromisoformat(a.fin)
    debut = fin - datetime.timedelta(days=340)
    ex = exercices(rnd)
    stats = {}

    def membre(nom, prenom, ident, naissance, sexe, profil):
        xml = ('<?xml version="1.0" encoding="ISO-8859-1" standalone="yes"?>\r\n<membre>\r\n'
               "  <nomFamille>%s</nomFamille>\r\n  <prenom>%s</prenom>\r\n  <identifiant>%s</identifiant>\r\n"
               "  <codeSexe>%s</codeSexe>\r\n  <codeProfil>%s</codeProfil>\r\n"
               "  <dateNaissance>%s</dateNaissance>\r\n</membre>\r\n") % (nom, prenom, ident, sexe, profil, naissance)
        nomfic = "Lx_%s_%s_%s.xml" % (nom, prenom, ident)
        with open(os.path.join(membres, nomfic), "w", encoding="latin-1", newline="") as f:
            f.write(xml)

    for k, (nom, prenom) in enumerate([("Durand", "Sophie"), ("Lemoine", "Paul")]):
        membre(nom, prenom, "E%03X-0000-0000-0001" % k, "1980-05-0%d" % (k + 1), str(k + 1), "2")
    for e in range(a.eleves):
        ident = "%04X-%04X-%04X-%04X" % (rnd.randrange(65536), rnd.randrange(65536), rnd.randrange(65536), e)
        nom, prenom = rnd.choice(NOMS), rnd.choice(PRENOMS)
        naissance = datetime.date(2015 + e % 6, 1 + rnd.randrange(12), 1 + rnd.randrange(28))
        sexe = str(1 + rnd.randrange(2))
        membre(nom, prenom, ident, naissance.isoformat(), sexe, "1")
        niveau = rnd.gauss(68, 12)
        jours = sorted(debut + datetime.timedelta(days=rnd.randrange(341)) for _ in range(a.resultats))
        lignes, tentatives = [], {}
        for jour in jours:
            x = rnd.choice(ex)
            age = classe_age(naissance, jour)
            items = rnd.choice([4, 5, 6, 8, 10, 12, 15, 20])
            score = max(0, min(100, round(rnd.gauss(niveau + x["difficulte"] + (float(age) - 8) * 3, 15))))
            justes = round(items * score / 100)
            tentatives[x["id"]] = tentatives.get(x["id"], 0) + 1
            secondes = rnd.randrange(40, 900)
            lignes.append(enregistrement([
                ("[ELV.IDENTIFIANT]", ident), ("[ELV.NOM]", nom), ("[ELV.PRENOM]", prenom), ("[ELV.PROFIL]", "1"),
                ("[ELV.AGE]", age), ("[ELV.SEXE]", sexe), ("[EXE.LIVRE]", x["livre"]), ("[EXE.TOME]", x["tome"]),
                ("[EXE.CHAPITRE]", x["chapitre"]), ("[EXE.SECTION]", x["section"]), ("[EXE.NATURE]", x["nature"]),
                ("[EXE.TITRE]", x["titre"]), ("[EXE.NIVEAUCLASSE]", x["niveau"]), ("[DC.TITLE]", x["titre"]),
                ("[DC.IDENTIFIER]", x["id"]), ("[VIE.VERSION]", x["version"]), ("[VIE.ETAT]", x["etat"]),
                ("[BILAN.DATE_REALISATION]", jour.isoformat()),
                ("[BILAN.FLAG_EVALUATION]", "-1" if rnd.random() < 0.2 else "0"), ("[BILAN.NIVEAU]", ""),
                ("[BILAN.NB_PAGES_COMPTABILISEES]", str(1 + items // 5)), ("[BILAN.NB_ITEMS]", str(items)),
                ("[BILAN.NB_JUSTES]", str(justes)), ("[BILAN.NB_AIDES]", str(rnd.randrange(3))),
                ("[BILAN.NB_FAUX]", str(items - justes)),
                ("[BILAN.TEMPS_REALISATION]", "%02d:%02d" % (secondes // 60, secondes % 60)),
                ("[BILAN.ORD_TENTATIVE]", str(tentatives[x["id"]])), ("[BILAN.SCORE]", "%03d" % score)]))
            s = stats.setdefault((x["id"], x["version"]), {})
            t, n = s.get(age, (0, 0))
            s[age] = (t + score, n + 1)
        ecrit_lignes(os.path.join(bilans, ident + "-LxBilan.txt"), lignes)
        if e % 10 == 0:
            entete = ("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
                      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\\viewkind4\\uc1\\pard\\f0\\fs20")
            corps = ["\\b %s %s\\b0 : exercice du %s\\par " % (prenom, nom, j.isoformat()) for j in jours[-20:][::-1]]
            ecrit_lignes(os.path.join(bilans, ident + "-LxJournal.rtf"), [entete] + corps + ["}"])
    lignes = []
    for (ident, version), s in sorted(stats.items()):
        paires = [("[DC.IDENTIFIER]", ident), ("[VIE.VERSION]", version)]
        for _, c in CLASSES:
            t, n = s.get(c, (0, 0))
            paires += [("[T%s]" % c, str(t)), ("[N%s]" % c, str(n))]
        lignes.append(enregistrement(paires))
    ecrit_lignes(os.path.join(bilans, "Etablissement-LxStat.txt"), lignes)
    print(membres)
    print(bilans)


if __name__ == "__main__":
    main()
