#!/usr/bin/env bash
# Packages at and past the limits, opened by each of the eight modules: a
# screen whose text is 1 MB, a document of 20 000 screens, and a text just
# under the per-field limit (190 000 characters, laid out as words). Each must
# reach its first window (the module's, or the message that refuses the
# package) within 30 s and 600 MB: the time is taken when a window is shown and
# the module has stopped using the processor for half a second (it waits for
# the pupil). Prints one line per module and case: the time, the processor
# time the module used (the time depends on the load of the machine, this
# much less), the peak memory, and the windows' titles.
#
#   [CAS="texte_190000 ..."] bench/paquets_extremes.sh [build folder [module...]]
#   (default: build, every module, the three cases)
#
# Needs the modules built (scripts/construit installation), Xvfb and xdotool.
# Not a test: the times depend on the machine.
set -uo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
modules="$build/Programme/Modules"
shift || true
choisis=("$@")
travail=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$travail"' EXIT
ecran=:$(( 50 + RANDOM % 40 ))
Xvfb "$ecran" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$ecran SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$travail/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# The packages: one per kind and case (the text field each kind reads).
python3 - "$travail" <<'PY'
import sys, zipfile
dossier = sys.argv[1]
champs = {"Lx_ExoSurligne": "Texte.Exercice", "Lx_ExoTrous": "Texte.Exercice", "Lx_ExoQCM": "Texte.Question",
          "Lx_ExoTransforme": "Texte.ExerciceDepart", "Lx_ExoAssocie": "Texte.Table1",
          "Lx_ExoSouligne": "Texte.Exercice", "Lx_ExoDesordrePhrase": "Texte.Exercice",
          "Lx_ExoRelieTexte": "Texte.Exercice"}
meta = ('<?xml version="1.0" encoding="UTF-8"?><Lexorama><rdf:RDF><DC.Title>Banc</DC.Title>'
        '<DC.Identifier>BANC</DC.Identifier></rdf:RDF><Exe/><Vie><VIE.VERSION>100</VIE.VERSION></Vie></Lexorama>')
def document(ecrans):
    return ('<?xml version="1.0" encoding="UTF-8"?><Exercice><Parametres/><Liste_Ecrans>' + "".join(ecrans) +
            '</Liste_Ecrans></Exercice>')
def ecran(champ, texte):
    return ('<Ecran><Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>'
            '<Texte.DelimiteurJaune>N</Texte.DelimiteurJaune><%s>%s</%s></Ecran>' % (champ, texte, champ))
phrase = "Le &lt;chat&gt; dort|sur le tapis/rouge. \n"
for module, champ in champs.items():
    cas = {"texte_1Mo": [ecran(champ, phrase * (1024 * 1024 // len(phrase)))],
           "20000_ecrans": [ecran(champ, phrase)] * 20000,
           "texte_190000": [ecran(champ, phrase * (190000 // len(phrase)))]}
    for nom, ecrans in cas.items():
        with zipfile.ZipFile("%s/%s-%s.zip" % (dossier, module, nom), "w", zipfile.ZIP_DEFLATED) as z:
            z.writestr("Lx_Exercice.xml", document(ecrans))
            z.writestr("Meta.xml", meta)
PY

printf '%-22s %-14s %8s %8s %8s  %s\n' module cas "s" "s CPU" "Mo" "première fenêtre"
for chemin in "$modules"/Lx_Exo*; do
  module=$(basename "$chemin")
  if (( ${#choisis[@]} )) && [[ " ${choisis[*]} " != *" $module "* ]]; then continue; fi
  for cas in ${CAS:-texte_1Mo 20000_ecrans texte_190000}; do
    tampon="$XDG_RUNTIME_DIR/lexorama"
    mkdir -p "$tampon" && chmod 700 "$tampon"
    printf '[CHFICHIER_EXERCICE_ZIP]%s\r\n[TBI]0\r\n[NOM_COMPLET]Banc\r\n[JINGLE]0\r\n' \
      "$travail/$module-$cas.zip" >"$tampon/Lx_script.dat"
    debut=$(date +%s.%N)
    "$chemin" "$tampon/Lx_script.dat" >/dev/null 2>&1 &
    pid=$!
    fenetre="" pic=0
    while :; do
      ecoule=$(echo "$(date +%s.%N) - $debut" | bc)
      if ! kill -0 $pid 2>/dev/null; then fenetre="(fin du module sans fenêtre)"; break; fi
      m=$(awk '/VmHWM/ {print $2}' /proc/$pid/status 2>/dev/null); [ -n "$m" ] && pic=$m
      w=$(xdotool search --pid $pid --onlyvisible 2>/dev/null | head -1)
      # A window is up and the module has stopped working (it waits for the
      # pupil, or for an answer to its message): that is its first window.
      cpu=$(awk '{print $14 + $15}' /proc/$pid/stat 2>/dev/null)
      if [ -n "$w" ] && [ "$cpu" = "${cpuAvant:-}" ]; then
        fenetre=$(xdotool search --pid $pid --onlyvisible 2>/dev/null | while read -r i; do xdotool getwindowname "$i"; done | paste -sd '|')
        m=$(awk '/VmHWM/ {print $2}' /proc/$pid/status 2>/dev/null); [ -n "$m" ] && pic=$m
        break
      fi
      if (( $(echo "$ecoule > 30" | bc) )); then fenetre="TROP LENT (> 30 s)"; break; fi
      cpuAvant=$cpu
      sleep 0.5
    done
    processeur=$(awk '{print $14 + $15}' /proc/$pid/stat 2>/dev/null)
    cpuAvant=
    kill $pid 2>/dev/null; wait $pid 2>/dev/null
    verdict=ok
    if [[ $fenetre == TROP* ]] || (( pic > 600 * 1024 )); then verdict=ÉCHEC; fi
    printf '%-22s %-14s %8.1f %8.1f %8d  %s [%s]\n' "$module" "$cas" "$ecoule" \
      "$(echo "${processeur:-0} / $(getconf CLK_TCK)" | bc -l)" $((pic / 1024)) "$fenetre" "$verdict"
  done
done
