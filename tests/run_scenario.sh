#!/usr/bin/env bash
# Runs one scenario script on a fresh profile folder: run_scenario.sh DECKHAND SCRIPT WORKDIR.
# A first line "#! --lang en --seed 3" gives the script's options. A script may hold several
# launches on the same profile, separated by lines "#--- relaunch".
set -euo pipefail
deckhand=$1 script=$2 workdir=$3
rm -rf "$workdir"
mkdir -p "$workdir"
options=()
first=$(head -n 1 "$script")
if [[ $first == '#!'* ]]; then read -r -a options <<<"${first#\#!}"; fi
awk -v dir="$workdir" 'BEGIN { n = 0; out = dir "/part0.txt"; printf "" > out }
     /^#--- relaunch[[:space:]]*$/ { n++; out = dir "/part" n ".txt"; printf "" > out; next }
     { print > out }' "$script"
for part in "$workdir"/part*.txt; do
  "$deckhand" --headless --script "$part" --profile-dir "$workdir/profile" "${options[@]}" \
    || { echo "scenario $script failed in $(basename "$part")" >&2; exit 1; }
done
