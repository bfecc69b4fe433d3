#!/usr/bin/env bash
# liens_tardifs.sh <objdump> <soname>... -- <program>...
# The libraries the suite opens at their first use (libzip, the sound library)
# must stay out of every program's link: the dynamic loader would read them,
# and all they depend on, before the first window.
set -uo pipefail
objdump=$1
shift
tardives=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  tardives+=("$1")
  shift
done
shift
[ ${#tardives[@]} -gt 0 ] && [ $# -gt 0 ] || { echo "usage: liens_tardifs.sh <objdump> <soname>... -- <program>..." >&2; exit 2; }
faute=0
for programme in "$@"; do
  liees=$("$objdump" -p "$programme" | awk '$1 == "NEEDED" {print $2}') || { echo "illisible : $programme" >&2; exit 2; }
  [ -n "$liees" ] || { echo "aucune bibliothèque liée lue dans $programme" >&2; exit 2; }
  for b in "${tardives[@]}"; do
    if grep -qxF "$b" <<< "$liees"; then
      echo "$(basename "$programme") est lié à $b, qui ne doit être ouvert qu'à sa première utilisation"
      faute=1
    fi
  done
done
[ $faute -eq 0 ] && echo "${#@} programmes, aucun lié à : ${tardives[*]}"
exit $faute
