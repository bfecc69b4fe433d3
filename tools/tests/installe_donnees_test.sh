#!/usr/bin/env bash
# installe_donnees on an empty installation, then again on one a school has used:
# every default file is there the first time; the second run adds back what is
# missing and leaves changed and user files alone.
# Usage: installe_donnees_test.sh <Lx_Paquet>
set -euo pipefail
ici=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
prog=$tmp/inst/Lexorama/Programme
echec() { echo "ECHEC: $*" >&2; exit 1; }
installe() { LX_BUILD=$tmp/pas_de_build LX_PAQUET=$1 "$ici/installe_donnees" "$prog/" >/dev/null; }

installe "$1"
for f in Boutons/Btn_Desactive.gif Boutons/BtnT_Oui.gif Boutons/bilan0.gif Boutons/bilan5.gif Boutons/Icone.ico \
         Boutons/LogoKVZ.gif Boutons/logokestrova.gif Sons/transi01.wav Sons/silence05ms.wav Sons/accroc01.wav \
         Aides/index.htm Aides/Gestion_Apparence.htm Aides/Gestion_Bilans.htm \
         Libelles/FichierDroits.mod Libelles/Nomenclature_Niveaux.txt Stat_Nat/Global-LxStat.txt; do
  [ -s "$prog/$f" ] || echec "$f manque"
done
grep -q 'id="util"' "$prog/Aides/index.htm" || echec "ancre util absente"
n=$(find "$tmp/inst/Lexorama/Volumes" -name '*.zip' | wc -l)
[ "$n" -eq 8 ] || echec "$n paquets au lieu de 8"
[ "$(ls "$tmp/inst/Lexorama/Volumes/Progressions" | wc -l)" -eq 3 ] || echec "progressions"
# Sample names hold spaces and accents ("Français/Cycles 2 et 3/…").
while IFS= read -r -d '' z; do "$1" verifie "$z" >/dev/null || echec "$z"; done \
  < <(find "$tmp/inst/Lexorama/Volumes" -name '*.zip' -print0)
[ -f "$tmp/inst/Lexorama/Volumes/Français/Cycles 2 et 3/Grammaire/Genre/masculin-féminin.zip" ] || echec "noms accentués"

# The school changes a model, adds its own progression and results, loses a picture.
echo '[ELV_IMPRIMER]0' > "$prog/Libelles/FichierDroits.mod"
echo 'perso' > "$tmp/inst/Lexorama/Volumes/Progressions/Perso.txt"
mkdir -p "$tmp/inst/Lexorama/Etabliss-E-1/Bilans" && echo 'bilan' > "$tmp/inst/Lexorama/Etabliss-E-1/Bilans/x-LxBilan.txt"
rm "$prog/Boutons/BtnT_Oui.gif"
avant=$(cd "$tmp/inst" && find . -type f ! -name BtnT_Oui.gif -exec md5sum {} + | sort)

installe "$1"
apres=$(cd "$tmp/inst" && find . -type f ! -name BtnT_Oui.gif -exec md5sum {} + | sort)
[ "$avant" = "$apres" ] || echec "un fichier existant a changé : $(diff <(echo "$avant") <(echo "$apres") | head -3)"
[ -s "$prog/Boutons/BtnT_Oui.gif" ] || echec "l'image manquante n'a pas été remise"
grep -qx '\[ELV_IMPRIMER\]0' "$prog/Libelles/FichierDroits.mod" || echec "modèle remplacé"
echo "installe_donnees: OK"
