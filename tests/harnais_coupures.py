#!/usr/bin/env python3
"""Kill and concurrency harness of the results storage.

Several storage drivers (real processes, the real storage code) store results
into one establishment folder at once; one of them is killed with SIGKILL at a
random moment, then started again, until the asked number of kills is reached.
Then every file is checked:
  - results files, anonymous file, export file, statistics: every line a whole
    record (nothing torn, nothing merged);
  - every result a driver reported stored is in every file, once; a result
    being written at a kill may be anywhere or nowhere, never twice;
  - journals read by the suite's RTF reader and by LibreOffice (headless) show
    every stored result's report;
  - statistics equal to the anonymous lines they count.

    harnais_coupures.py --pilote PATH [--coupures N] [--ecrivains N] [--graine N]
                        [--garde DIR] [--sans-libreoffice]

Exit code 0 when everything holds; the figures are printed either way.
"""
import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from collections import Counter, defaultdict

SAUT = "\u00ac"
CLES_MEMBRE = (["[ELV.IDENTIFIANT]", "[ELV.NOM]", "[ELV.PRENOM]", "[ELV.PROFIL]", "[ELV.AGE]", "[ELV.SEXE]",
                "[EXE.LIVRE]", "[EXE.TOME]", "[EXE.CHAPITRE]", "[EXE.SECTION]", "[EXE.NATURE]", "[EXE.TITRE]",
                "[EXE.NIVEAUCLASSE]", "[DC.TITLE]", "[DC.IDENTIFIER]", "[VIE.VERSION]", "[VIE.ETAT]",
                "[BILAN.DATE_REALISATION]", "[BILAN.FLAG_EVALUATION]", "[BILAN.NIVEAU]",
                "[BILAN.NB_PAGES_COMPTABILISEES]", "[BILAN.NB_ITEMS]", "[BILAN.NB_JUSTES]", "[BILAN.NB_AIDES]",
                "[BILAN.NB_FAUX]", "[BILAN.TEMPS_REALISATION]", "[BILAN.ORD_TENTATIVE]", "[BILAN.SCORE]"])
CLES_ANONYME = ["[DC.IDENTIFIER]", "[VIE.VERSION]", "[VIE.ETAT]", "[ETABL.TYPE]", "[ELV.ID_ANONYME]", "[ELV.SEXE]",
                "[ELV.AGE]", "[BILAN.DATE_REALISATION]", "[BILAN.FLAG_EVALUATION]",
                "[BILAN.NB_PAGES_COMPTABILISEES]", "[BILAN.NIVEAU]", "[BILAN.NB_ITEMS]", "[BILAN.NB_JUSTES]",
                "[BILAN.NB_AIDES]", "[BILAN.NB_FAUX]", "[BILAN.TEMPS_REALISATION]", "[BILAN.ORD_TENTATIVE]",
                "[BILAN.SCORE]"]
CLASSES = ["04.00", "06.00", "08.00", "10.00"]
PUPILS = ["AAAA-0000-0000-0001", "BBBB-0000-0000-0002"]


def lit_lignes(chemin):
    with open(chemin, "rb") as f:
        octets = f.read()
    texte = octets.decode("cp1252", errors="replace")
    if texte and not texte.endswith("\r\n"):
        # the last line is not ended: torn
        return texte.split("\r\n"), True
    return texte.split("\r\n")[:-1], False


def record(ligne, cles):
    """The values of a stored line, or None when it is not one whole record."""
    if not ligne.endswith(SAUT) or "\r" in ligne or "\n" in ligne:
        return None
    morceaux = ligne[:-1].split(SAUT)
    if len(morceaux) != len(cles):
        return None
    valeurs = {}
    for morceau, cle in zip(morceaux, cles):
        if not morceau.startswith(cle):
            return None
        valeurs[cle] = morceau[len(cle):]
    return valeurs


class Ecrivain:
    def __init__(self, nom, pilote, dossiers, identifiant, journal):
        self.nom, self.pilote, self.dossiers, self.identifiant = nom, pilote, dossiers, identifiant
        self.journal = journal          # its output, kept over every run
        self.proc = None
        self.suivant = 0

    def lance(self):
        sortie = open(self.journal, "ab")
        self.proc = subprocess.Popen([self.pilote, "stocke", *self.dossiers, self.identifiant, self.nom,
                                      str(self.suivant)], stdout=sortie, stderr=subprocess.STDOUT)
        sortie.close()

    def tue(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()
        self.suivant = self.etat()[2] + 1

    def etat(self):
        """(started, stored, last started) read from its output."""
        debuts, faits = set(), set()
        with open(self.journal, "rb") as f:
            for ligne in f.read().decode("utf-8", errors="replace").splitlines():
                m = re.fullmatch(r"(debut|fait) (\d+)", ligne)
                if m:
                    (debuts if m.group(1) == "debut" else faits).add(int(m.group(2)))
        return debuts, faits, max(debuts, default=self.suivant - 1)


def texte_libreoffice(journaux, dossier):
    sortie = os.path.join(dossier, "lo")
    os.makedirs(sortie, exist_ok=True)
    profil = "file://" + os.path.join(dossier, "lo-profil")
    subprocess.run(["soffice", "-env:UserInstallation=" + profil, "--headless", "--convert-to", "txt:Text",
                    "--outdir", sortie, *journaux], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=600, check=False)
    textes = {}
    for j in journaux:
        txt = os.path.join(sortie, os.path.splitext(os.path.basename(j))[0] + ".txt")
        textes[j] = open(txt, "rb").read().decode("utf-8", errors="replace") if os.path.exists(txt) else None
    return textes


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--pilote", required=True)
    ap.add_argument("--coupures", type=int, default=40)
    ap.add_argument("--ecrivains", type=int, default=4)
    ap.add_argument("--graine", type=int, default=None)
    ap.add_argument("--garde", default=None, help="keep the establishment folder here")
    ap.add_argument("--sans-libreoffice", action="store_true")
    args = ap.parse_args()
    graine = args.graine if args.graine is not None else int(time.time())
    rnd = random.Random(graine)
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

    racine = tempfile.mkdtemp(prefix="harnais-")
    bilans = os.path.join(racine, "Bilans") + "/"
    exports = os.path.join(racine, "Exp_Web") + "/"
    libelles = os.path.join(racine, "Libelles") + "/"
    for d in (bilans, exports, libelles):
        os.makedirs(d)
    os.makedirs(os.path.join(racine, "run"), mode=0o700)
    os.environ["XDG_RUNTIME_DIR"] = os.path.join(racine, "run")
    with open(libelles + "Nomenclature_Niveaux.txt", "wb") as f:
        f.write("".join(c + "\r\n" for c in CLASSES).encode("cp1252"))

    # two writers per pupil: one pupil logged in on two workstations too
    ecrivains = [Ecrivain("W%d" % i, args.pilote, (bilans, exports, libelles), PUPILS[i % len(PUPILS)],
                          os.path.join(racine, "W%d.sortie" % i)) for i in range(args.ecrivains)]
    for e in ecrivains:
        e.lance()
    debut = time.time()
    coupures = 0
    while coupures < args.coupures:
        time.sleep(rnd.uniform(0.0, 0.06))
        e = rnd.choice(ecrivains)
        if e.proc.poll() is not None:      # a driver that stopped by itself is a failure shown below
            e.suivant = e.etat()[2] + 1
            e.lance()
            continue
        e.tue()
        coupures += 1
        e.lance()
    for e in ecrivains:
        e.tue()
    coupures += len(ecrivains)
    duree = time.time() - debut

    erreurs = []
    stockes, en_cours = {}, {}
    for e in ecrivains:
        debuts, faits, _ = e.etat()
        for n in faits:
            stockes["%s-%d" % (e.nom, n)] = e.identifiant
        for n in debuts - faits:
            en_cours["%s-%d" % (e.nom, n)] = e.identifiant
        with open(e.journal, "rb") as f:
            for ligne in f.read().decode("utf-8", errors="replace").splitlines():
                if not re.fullmatch(r"(debut|fait) \d+", ligne):
                    erreurs.append("%s said: %s" % (e.nom, ligne))
    tous = dict(stockes)
    tous.update(en_cours)
    score = {}

    def verifie_fichier(chemin, cles, nom, attendus):
        """Marks found in a line file; torn or merged lines are errors."""
        vus = Counter()
        if not os.path.exists(chemin):
            return vus
        lignes, dechire = lit_lignes(chemin)
        if dechire:
            erreurs.append("%s: last line not ended" % nom)
        for i, l in enumerate(lignes):
            r = record(l, cles)
            if r is None:
                erreurs.append("%s line %d is not one whole record: %r" % (nom, i + 1, l[:120]))
                continue
            marque = r["[BILAN.TEMPS_REALISATION]"]
            if marque not in tous:
                erreurs.append("%s line %d: unknown result %s" % (nom, i + 1, marque))
                continue
            score[marque] = (r["[DC.IDENTIFIER]"], int(r["[BILAN.SCORE]"]))
            vus[marque] += 1
        for m, n in vus.items():
            if n > 1:
                erreurs.append("%s: result %s stored %d times" % (nom, m, n))
        for m in attendus:
            if vus[m] == 0:
                erreurs.append("%s: stored result %s missing" % (nom, m))
        return vus

    presences = defaultdict(dict)
    for pid in PUPILS:
        attendus = [m for m, p in stockes.items() if p == pid]
        vus = verifie_fichier(bilans + pid + "-LxBilan.txt", CLES_MEMBRE, pid + "-LxBilan.txt", attendus)
        for m in tous:
            if tous[m] == pid:
                presences[m]["bilan"] = vus[m] > 0
    anonymes = verifie_fichier(bilans + "Etablissement-LxBilan-Anonyme.txt", CLES_ANONYME, "anonymous file",
                               list(stockes))
    fichiers_export = [f for f in os.listdir(exports) if f.startswith("Etablissement-LxBilan-Anonyme-")]
    if len(fichiers_export) != 1:
        erreurs.append("export files: %r" % fichiers_export)
    export = Counter()
    for f in fichiers_export:
        export += verifie_fichier(exports + f, CLES_ANONYME, "export file", list(stockes))
    for m in tous:
        presences[m]["anonyme"] = anonymes[m] > 0
        presences[m]["export"] = export[m] > 0

    # statistics: a result counted there is in the anonymous file; one in the
    # export file was counted (written after); one being written at a kill
    # between the two may or may not be.
    stat = defaultdict(lambda: [0, 0])
    chemin_stat = bilans + "Etablissement-LxStat.txt"
    if os.path.exists(chemin_stat):
        lignes, dechire = lit_lignes(chemin_stat)
        if dechire:
            erreurs.append("statistics: last line not ended")
        cles_stat = ["[DC.IDENTIFIER]", "[VIE.VERSION]"] + [k for c in CLASSES for k in ("[T%s]" % c, "[N%s]" % c)]
        exercices = Counter()
        for l in lignes:
            r = record(l, cles_stat)
            if r is None:
                erreurs.append("statistics line is not one whole record: %r" % l[:120])
                continue
            exercices[r["[DC.IDENTIFIER]"]] += 1
            for c in CLASSES:
                stat[r["[DC.IDENTIFIER]"]][0] += int(float(r["[T%s]" % c]))
                stat[r["[DC.IDENTIFIER]"]][1] += int(r["[N%s]" % c])
        for ex, n in exercices.items():
            if n > 1:
                erreurs.append("statistics: %s has %d records" % (ex, n))
    certains = defaultdict(lambda: [0, 0])
    incertains = defaultdict(list)
    for m in tous:
        if not presences[m].get("anonyme"):
            continue
        ex, sc = score[m]
        if m in stockes or presences[m].get("export"):
            certains[ex][0] += sc
            certains[ex][1] += 1
        else:
            incertains[ex].append(sc)
    for ex in set(stat) | set(certains):
        somme, nombre = stat[ex]
        reste_n, reste_t = nombre - certains[ex][1], somme - certains[ex][0]
        # which of the uncertain ones were counted: a subset of reste_n of them summing to reste_t
        possibles = {(0, 0)}
        for sc in incertains[ex]:
            possibles |= {(n + 1, t + sc) for n, t in possibles}
        if (reste_n, reste_t) not in possibles:
            erreurs.append("statistics of %s: %d results summing %d, the anonymous lines give %d (+ up to %d being "
                           "written)" % (ex, nombre, somme, certains[ex][1], len(incertains[ex])))

    # journals
    journaux = [bilans + pid + "-LxJournal.rtf" for pid in PUPILS if os.path.exists(bilans + pid + "-LxJournal.rtf")]
    lecteurs = {"RTF reader": {}}
    for j in journaux:
        p = subprocess.run([args.pilote, "lit", j], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        lecteurs["RTF reader"][j] = p.stdout.decode("utf-8", errors="replace") if p.returncode == 0 else None
    libreoffice = "not run"
    if not args.sans_libreoffice:
        if shutil.which("soffice"):
            lecteurs["LibreOffice"] = texte_libreoffice(journaux, racine)
            libreoffice = "run"
        else:
            erreurs.append("LibreOffice (soffice) not found: install libreoffice-writer-nogui (scripts/setup)")
    for lecteur, textes in lecteurs.items():
        for j, texte in textes.items():
            pid = os.path.basename(j)[:19]
            if texte is None:
                erreurs.append("%s could not read %s" % (lecteur, os.path.basename(j)))
                continue
            vus = Counter(re.findall(r"Résultat (W\d+-\d+)\b", texte))
            for m, p in tous.items():
                if p != pid:
                    continue
                if vus[m] > 1:
                    erreurs.append("%s, %s: report %s shown %d times" % (lecteur, os.path.basename(j), m, vus[m]))
                if m in stockes and vus[m] == 0:
                    erreurs.append("%s, %s: report of stored result %s missing" % (lecteur, os.path.basename(j), m))
                presences[m]["journal " + lecteur] = vus[m] > 0

    partiels = sum(1 for m in en_cours if any(presences[m].values()))
    entiers_en_cours = sum(1 for m in en_cours if presences[m] and all(presences[m].values()))
    provisoires = [f for f in os.listdir(bilans) if f.endswith(".tmp")]
    print("seed %d, %d writers, %d kills in %.1f s" % (graine, len(ecrivains), coupures, duree))
    print("results reported stored: %d, all found in every file: %s" %
          (len(stockes), "yes" if not any("missing" in e for e in erreurs) else "NO"))
    print("results being written at a kill: %d (whole: %d, partly written: %d, not started: %d)" %
          (len(en_cours), entiers_en_cours, partiels - entiers_en_cours, len(en_cours) - partiels))
    print("lines: %d results, %d anonymous; LibreOffice: %s; leftover temporary files: %d" %
          (sum(1 for m in tous if presences[m].get("bilan")), sum(anonymes.values()), libreoffice, len(provisoires)))
    for e in erreurs[:50]:
        print("ERROR:", e)
    if len(erreurs) > 50:
        print("... %d errors in all" % len(erreurs))
    if args.garde:
        shutil.copytree(racine, args.garde, dirs_exist_ok=True)
    shutil.rmtree(racine, ignore_errors=True)
    return 1 if erreurs else 0


if __name__ == "__main__":
    sys.exit(main())
