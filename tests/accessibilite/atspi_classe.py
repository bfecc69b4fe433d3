#!/usr/bin/python3
"""What a screen reader hears, through AT-SPI, from the real programs.

Usage: atspi_classe.py <Lx_Pupitre2> <Lx_ExoSurligne> <data folder>

Lays out a small installation in a temporary folder (one pupil, one
progression: a highlighting exercise, then a message), starts its own Xvfb,
D-Bus session and accessibility bus, and drives the programs through AT-SPI
alone:
- after login, the logged-in line is heard with the member's name;
- after "&Suite", the step's description is heard (text and change events);
- in the module, the frame's name holds the exercise's title and the comment
  of a check is heard; the pupils' message window says its text.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

DELAI = 20.0
ETAB = "E-4C58-0D2A-91F3"


def installe(racine, pupitre, surligne, donnees):
    programme = os.path.join(racine, "Lexorama", "Programme")
    os.makedirs(os.path.join(programme, "Modules"))
    shutil.copy2(pupitre, os.path.join(programme, "Lx_Pupitre2"))
    shutil.copy2(surligne, os.path.join(programme, "Modules", "Lx_ExoSurligne"))
    for d in ("Boutons", "Sons", "Libelles"):
        if os.path.isdir(os.path.join(donnees, d)):
            shutil.copytree(os.path.join(donnees, d), os.path.join(programme, d))
    with open(os.path.join(programme, "Modules", "KVZ_LexoramaEtabCourant.ini"), "wb") as f:
        f.write(b"[ETAB_ID]" + ETAB.encode() + b"\r\n")
    volumes = os.path.join(racine, "Lexorama", "Volumes")
    os.makedirs(os.path.join(volumes, "Progressions"))
    os.makedirs(os.path.join(volumes, "Francais", "T", "C", "S"))
    ecran = ("<Ecran><Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>"
             "<Texte.Consigne>Surligne les noms.</Texte.Consigne>"
             "<Texte.DelimiteurJaune>noms</Texte.DelimiteurJaune>"
             "<Texte.Exercice>Le &lt;chat&gt; voit la &lt;souris&gt;.</Texte.Exercice></Ecran>")
    document = ('<?xml version="1.0" encoding="ISO-8859-1"?>\n<Exercice><Parametres>'
                "<Flag.OrdreAleatoire>0</Flag.OrdreAleatoire><Flag.Evaluation>0</Flag.Evaluation>"
                "<Flag.PasserEcran>1</Flag.PasserEcran></Parametres>\n<Liste_Ecrans>\n" + ecran +
                "\n</Liste_Ecrans></Exercice>\n")
    meta = ('<?xml version="1.0" encoding="ISO-8859-1"?>\n<Lexorama><rdf:RDF><DC.Title>Les noms du jardin'
            "</DC.Title><dc.identifier>ID-7</dc.identifier></rdf:RDF><Exe><EXE.Livre>Francais</EXE.Livre>"
            "<EXE.Tome>T</EXE.Tome><EXE.Chapitre>C</EXE.Chapitre><EXE.Section>S</EXE.Section>"
            "<EXE.Titre>Les noms</EXE.Titre><EXE.Auteur>X</EXE.Auteur></Exe><Vie><VIE.Version>1</VIE.Version>"
            "</Vie></Lexorama>\n")
    with zipfile.ZipFile(os.path.join(volumes, "Francais", "T", "C", "S", "noms.zip"), "w") as z:
        z.writestr("Lx_Exercice.xml", document.encode("latin-1"))
        z.writestr("Meta.xml", meta.encode("latin-1"))
    progression = ("[DESCRIPTION]Les noms¬[TYPE]Progression\r\n"
                   "[EXERCICE]ExoSurligne¬[LIVRE]Francais¬[TOME]T¬[CHAPITRE]C¬[SECTION]S¬[FICHIER]noms.zip¬"
                   "[TITRE]Les noms du jardin\r\n"
                   "[MESSAGE]Bravo, tu as fini !\r\n[FIN]\r\n")
    with open(os.path.join(volumes, "Progressions", "Prog_Noms.txt"), "wb") as f:
        f.write(progression.encode("cp1252"))
    membres = os.path.join(racine, "_Membres-" + ETAB)
    os.makedirs(os.path.join(membres, "Photos"))
    membre = ('<?xml version="1.0" encoding="ISO-8859-1" standalone="yes"?>\n'
              '<membre Date_exportation="2026-01-01"><nomFamille>Martin</nomFamille><prenom>Zoe</prenom>'
              "<loggin>zmartin</loggin><identifiant>1A2B-3C4D-5E6F-7A8B</identifiant><codeSexe>2</codeSexe>"
              "<codeProfil>1</codeProfil><dateNaissance>2017-05-04</dateNaissance></membre>\n")
    with open(os.path.join(membres, "Lx_Martin_Zoe_1A2B-3C4D-5E6F-7A8B.xml"), "wb") as f:
        f.write(membre.encode("latin-1"))
    return programme


def dehors(pupitre, surligne, donnees):
    """Xvfb, then this script again inside a D-Bus session."""
    racine = tempfile.mkdtemp(prefix="lx_atspi_")
    xvfb = None
    try:
        lecture, ecriture = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(ecriture), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                pass_fds=(ecriture,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(ecriture)
        numero = b""
        while not numero.endswith(b"\n"):
            c = os.read(lecture, 1)
            if not c:
                print("Xvfb n'a pas démarré", file=sys.stderr)
                return 1
            numero += c
        os.close(lecture)
        env = dict(os.environ)
        maison = os.path.join(racine, "maison")
        run = os.path.join(racine, "run")
        os.makedirs(os.path.join(maison, "Documents"))
        os.makedirs(run, mode=0o700)
        env.update({
            "DISPLAY": ":" + numero.decode().strip(),
            "HOME": maison, "XDG_RUNTIME_DIR": run, "XDG_CONFIG_HOME": os.path.join(maison, ".config"),
            "XDG_DOCUMENTS_DIR": os.path.join(maison, "Documents"),
            "QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1",
            "NO_AT_BRIDGE": "0", "SDL_AUDIODRIVER": "dummy", "GTK_A11Y": "atspi",
            "LX_ATSPI_RACINE": racine,
        })
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        r = subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), "--dedans",
                            pupitre, surligne, donnees], env=env, timeout=150)
        return r.returncode
    finally:
        if xvfb:
            xvfb.terminate()
            try:
                xvfb.wait(5)
            except subprocess.TimeoutExpired:
                xvfb.kill()
        shutil.rmtree(racine, ignore_errors=True)


class Echec(Exception):
    pass


def dedans(pupitre, surligne, donnees):
    lanceur = None
    for chemin in ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"):
        if os.path.exists(chemin):
            lanceur = subprocess.Popen([chemin, "--launch-immediately"], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            break
    if lanceur is None:
        print("at-spi-bus-launcher introuvable", file=sys.stderr)
        return 1
    time.sleep(0.5)
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import GLib
    import pyatspi

    evenements = []

    def note(e):
        try:
            evenements.append((e.type, e.source.name if e.source else "", str(e.any_data)))
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(note, "object:property-change:accessible-name",
                                           "object:text-changed", "object:property-change:accessible-description")

    def pompe(duree=0.05):
        fin = time.time() + duree
        ctx = GLib.MainContext.default()
        while time.time() < fin:
            while ctx.iteration(False):
                pass
            time.sleep(0.01)

    def attends(test, quoi, delai=DELAI):
        fin = time.time() + delai
        while time.time() < fin:
            pompe()
            try:
                v = test()
            except Exception:
                v = None
            if v:
                return v
        raise Echec("délai dépassé : " + quoi)

    def application(nom):
        bureau = pyatspi.Registry.getDesktop(0)
        for i in range(bureau.childCount):
            a = bureau.getChildAtIndex(i)
            if a is not None and a.name == nom:
                return a
        return None

    def cherche(racine, test, n=0):
        if racine is None or n > 15:
            return None
        for i in range(racine.childCount):
            enfant = racine.getChildAtIndex(i)
            if enfant is None:
                continue
            try:
                if test(enfant):
                    return enfant
            except Exception:
                pass
            trouve = cherche(enfant, test, n + 1)
            if trouve is not None:
                return trouve
        return None

    def texte(objet):
        try:
            t = objet.queryText()
            return t.getText(0, -1)
        except Exception:
            return ""

    def appuie(objet):
        action = objet.queryAction()
        for i in range(action.nActions):
            if action.getName(i) in ("press", "click", "Press", "SetFocus") or i == action.nActions - 1:
                action.doAction(i)
                return
        raise Echec("pas d'action sur " + objet.name)

    def choisit(element):
        """Selects a list entry: by the list's selection, else by the entry's own action."""
        try:
            element.parent.querySelection().selectChild(element.getIndexInParent())
            return
        except NotImplementedError:
            pass
        action = element.queryAction()
        noms = [action.getName(i) for i in range(action.nActions)]
        for i, n in enumerate(noms):
            if n.lower() in ("toggle", "select", "press", "click", "activate"):
                action.doAction(i)
                return
        raise Echec("élément de liste impossible à choisir")

    racine = os.environ["LX_ATSPI_RACINE"]
    programme = installe(racine, pupitre, surligne, donnees)
    pupitre_p = subprocess.Popen([os.path.join(programme, "Lx_Pupitre2")], cwd=programme,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    module_pid = None
    try:
        app = attends(lambda: application("Lx_Pupitre2"), "le programme principal sur le bus")
        membres = attends(lambda: cherche(app, lambda o: o.getRole() == pyatspi.ROLE_LIST and o.childCount > 0
                                          and "Martin" in (o.getChildAtIndex(0).name or "")),
                          "la liste des membres")
        choisit(membres.getChildAtIndex(0))
        connexion = attends(lambda: cherche(app, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                            and o.name == "Se Connecter"
                                            and o.getState().contains(pyatspi.STATE_ENABLED)),
                            "le bouton Se Connecter actif")
        appuie(connexion)
        # 1. the logged-in line is heard with the member's line
        ligne = attends(lambda: cherche(app, lambda o: o.getRole() == pyatspi.ROLE_LABEL
                                        and (o.name or "").startswith("Nom : Martin Zoe")),
                        "la ligne du membre connecté entendue")
        if ligne.name != texte(ligne) and texte(ligne):
            raise Echec("nom %r différent du texte %r" % (ligne.name, texte(ligne)))
        print("connecté :", ligne.name)
        # 2. "&Suite": the step's description is heard
        progression = attends(lambda: cherche(app, lambda o: o.getRole() == pyatspi.ROLE_LIST_ITEM
                                              and (o.name or "").startswith("Les noms")), "la progression")
        choisit(progression)
        description = attends(lambda: cherche(app, lambda o: o.getRole() == pyatspi.ROLE_LABEL
                                              and "Les noms" in (o.name or "")), "la description de la progression")
        suite = attends(lambda: cherche(app, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "Suite"
                                        and o.getState().contains(pyatspi.STATE_ENABLED)), "le bouton Suite actif")
        del evenements[:]
        appuie(suite)
        attends(lambda: description.name.startswith("Vous allez réaliser le travail suivant"),
                "la description de l'étape entendue")
        attends(lambda: any(t.startswith("object:property-change:accessible-name") and
                            s.startswith("Vous allez réaliser") for t, s, _ in evenements),
                "l'annonce du changement de description")
        print("description :", description.name.replace("\n", " / "))
        # 3. in the module: the frame's name has the title, the comment is heard
        appuie(suite)
        module = attends(lambda: application("Lx_ExoSurligne"), "le module sur le bus")
        cadre = attends(lambda: cherche(module, lambda o: o.getRole() == pyatspi.ROLE_FRAME
                                        and "Les noms du jardin" in (o.name or "")), "le titre dans le cadre")
        print("cadre :", cadre.name)
        mot = attends(lambda: cherche(module, lambda o: o.name == "chat"), "le mot « chat » dans l'ordre de lecture")
        verifier = attends(lambda: cherche(module, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                           and o.name == "Vérifier"), "le bouton Vérifier nommé")
        del evenements[:]
        appuie(verifier)
        commentaire = attends(lambda: cherche(module, lambda o: o.getRole() == pyatspi.ROLE_LABEL
                                              and (o.name or "").startswith("Il en reste")),
                              "le commentaire entendu")
        attends(lambda: any(s.startswith("Il en reste") for _, s, _ in evenements), "l'annonce du commentaire")
        print("commentaire :", commentaire.name)
        # the pupils' message window says its text
        abandon = attends(lambda: cherche(module, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                          and o.name == "Abandonner"
                                          and o.getState().contains(pyatspi.STATE_ENABLED)), "Abandonner actif")
        appuie(abandon)
        message = attends(lambda: cherche(module, lambda o: o.getRole() == pyatspi.ROLE_DIALOG
                                          and "abandonner cet exercice" in (o.description or "")),
                          "la fenêtre de message entendue")
        print("message :", message.name, "/", message.description)
        oui = attends(lambda: cherche(message, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "Oui"),
                      "le bouton Oui nommé")
        appuie(oui)
        quitter = attends(lambda: cherche(module, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                          and o.name == "Quitter" and o.getState().contains(pyatspi.STATE_SHOWING)),
                          "le bouton Quitter")
        appuie(quitter)
        attends(lambda: application("Lx_ExoSurligne") is None, "la fin du module")
        print("ATSPI OK")
        return 0
    except Echec as e:
        print("ECHEC :", e, file=sys.stderr)
        # what the screen reader sees, to understand the failure
        def arbre(o, n=0):
            if o is None or n > 12:
                return
            try:
                print("  " * n + "%s %r" % (o.getRoleName(), o.name), file=sys.stderr)
                for i in range(min(o.childCount, 60)):
                    arbre(o.getChildAtIndex(i), n + 1)
            except Exception:
                pass
        bureau = pyatspi.Registry.getDesktop(0)
        for i in range(bureau.childCount):
            arbre(bureau.getChildAtIndex(i))
        return 1
    finally:
        pupitre_p.terminate()
        try:
            pupitre_p.wait(5)
        except subprocess.TimeoutExpired:
            pupitre_p.kill()
        lanceur.terminate()


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "--dedans":
        sys.exit(dedans(*sys.argv[2:5]))
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(dehors(*sys.argv[1:4]))
