#!/usr/bin/env bash
# Makes the jingles and silence files of the default installation with sox.
# Usage: tools/genere_sons.sh [destination]   (default: data/Sons)
# The files are committed; run this again only to change a jingle.
# Families: reussi (right), echec (wrong), annule (taken back), transi
# (transition), pointe (a word picked), possib (acceptable), bilan (perfect
# score), accroc (two halves hooked); each name is the family and two characters.
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
dest=${1:-$ici/../data/Sons}
mkdir -p "$dest"
fmt=(-r 22050 -c 1 -b 16)

# note <file> <sox synth arguments...>: one short tone with a gentle fade
note() { local f=$1; shift; sox -n "${fmt[@]}" "$f" synth "$@" fade q 0.005 -0 0.04 gain -6; }

# jingle <name> <tone>... : tones given as duration:frequency[:shape]
jingle() {
  local name=$1; shift
  local parts=() i=0 d f s
  for t in "$@"; do
    IFS=: read -r d f s <<<"$t"
    note "$tmp/p$i.wav" "$d" "${s:-sine}" "$f"
    parts+=("$tmp/p$i.wav"); i=$((i + 1))
  done
  sox "${parts[@]}" "${fmt[@]}" "$dest/$name.wav" reverb 20 gain -n -3
  rm -f "${parts[@]}"
}
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

# Right answer: bright rising major arpeggios.
jingle reussi01 0.09:784 0.09:988 0.18:1175
jingle reussi02 0.08:660 0.08:880 0.08:1109 0.2:1319
# Wrong answer: a soft falling pair, not harsh.
jingle echec01 0.16:392:triangle 0.28:294:triangle
jingle echec02 0.14:330:triangle 0.14:311:triangle 0.26:262:triangle
# Taken back, picked, acceptable: very short clicks and blips.
jingle annule01 0.07:660 0.09:494
jingle pointe01 0.06:1047
jingle pointe02 0.05:1319
jingle possib01 0.1:587 0.16:740
# Transition between screens.
jingle transi01 0.07:523 0.07:659 0.07:784 0.14:1047
# Perfect score: a little fanfare.
jingle bilan01 0.1:523 0.1:659 0.1:784 0.12:1047 0.08:784 0.3:1047
jingle bilan02 0.12:587 0.12:740 0.12:880 0.35:1175
# Two sentence halves hooked together.
jingle accroc01 0.05:880 0.08:1175

# Silences used when the jingles are switched off.
sox -n "${fmt[@]}" "$dest/silence3ms.wav" trim 0 0.003
sox -n "${fmt[@]}" "$dest/silence5ms.wav" trim 0 0.005
sox -n "${fmt[@]}" "$dest/silence05ms.wav" trim 0 0.0005
