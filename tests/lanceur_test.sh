#!/usr/bin/env bash
# scripts/lanceur: the desktop entry of an installation whose path holds a
# space, quotes, "$", "%" and a backslash, then its removal; nothing written outside
# XDG_DATA_HOME.
set -euo pipefail
depot=$(cd "$(dirname "$0")/.." && pwd)
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
prog="$t/mon école \"A\" \$HOME 100% a\\b/Lexorama/Programme"
mkdir -p "$prog" "$t/home"
printf '#!/bin/sh\n' > "$prog/Lx_Pupitre2"
chmod +x "$prog/Lx_Pupitre2"
export HOME=$t/home XDG_DATA_HOME=$t/donnees
echec() { echo "ÉCHEC : $*" >&2; cat "$entree" >&2 || true; exit 1; }

bash "$depot/scripts/lanceur" "$prog" >/dev/null
entree=$XDG_DATA_HOME/applications/lexorama.desktop
icone=$XDG_DATA_HOME/icons/hicolor/256x256/apps/lexorama.png
[ -f "$entree" ] || echec "pas d'entrée"
cmp -s "$icone" "$depot/data/Boutons/Icone.png" || echec "icône absente ou différente"
grep -qx 'Name=Lexorama' "$entree" || echec "Name"
grep -qx 'Type=Application' "$entree" || echec "Type"
grep -qx "Icon=$icone" "$entree" || echec "Icon"
[ "$(sed -n 's/^Path=//p' "$entree" | sed 's/\\\\/\\/g')" = "$prog" ] || echec "Path"
# Exec, read back as a desktop launcher does: string escapes, then the quoting.
exec_ligne=$(sed -n 's/^Exec=//p' "$entree")
# A lone "%" would start a field code.
[[ ${exec_ligne//%%/} != *%* ]] || echec "% seul dans Exec : $exec_ligne"
lu=$(printf '%s' "$exec_ligne" | sed -e 's/\\\\/\\/g' -e 's/%%/%/g')
[[ $lu == \"*\" ]] || echec "Exec sans guillemets : $exec_ligne"
lu=${lu:1:${#lu}-2}
lu=$(printf '%s' "$lu" | sed -e 's/\\\([\\"`$]\)/\1/g')
[ "$lu" = "$prog/Lx_Pupitre2" ] || echec "Exec relu « $lu »"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entree" || echec "desktop-file-validate"
fi
[ -z "$(find "$t/home" -type f)" ] || echec "écrit hors de XDG_DATA_HOME"

bash "$depot/scripts/run" --retire-lanceur >/dev/null
[ ! -e "$entree" ] && [ ! -e "$icone" ] || echec "le retrait laisse l'entrée ou l'icône"
echo "lanceur : entrée écrite, relue et retirée"
