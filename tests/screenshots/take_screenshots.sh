#!/usr/bin/env bash
# Runs screenshot scripts of this folder in English and Chinese, each on a fresh profile:
#   take_screenshots.sh DECKHAND OUTDIR [SCRIPT ...]   (names without .txt; default: all of them)
# The pictures land in OUTDIR/en and OUTDIR/zh. Not part of ctest: they are for looking at.
set -euo pipefail
deckhand=$(realpath "$1")
out=$(realpath -m "$2")
shift 2
here=$(cd "$(dirname "$0")" && pwd)
scripts=("$@")
if [ ${#scripts[@]} -eq 0 ]; then
  for f in "$here"/*.txt; do scripts+=("$(basename "$f" .txt)"); done
fi
for lang in en zh; do
  rm -rf "$out/$lang"
  mkdir -p "$out/$lang"
  for script in "${scripts[@]}"; do
    rm -rf "$out/profile-$lang"
    # A first line "#! --host sim" gives the script's own options, as for the scenario scripts.
    options=()
    first=$(head -n 1 "$here/$script.txt")
    if [[ $first == '#!'* ]]; then read -r -a options <<<"${first#\#!}"; fi
    # A settings file the script names is beside the script, as the program reads it.
    for i in "${!options[@]}"; do
      if [[ ${options[$i]} == --host-config && $((i + 1)) -lt ${#options[@]} && ${options[$((i + 1))]} != /* ]]; then
        options[$((i + 1))]="$here/${options[$((i + 1))]}"
      fi
    done
    (cd "$out/$lang" && "$deckhand" --headless --script "$here/$script.txt" --profile-dir "$out/profile-$lang" \
      --lang "$lang" --seed 5 "${options[@]}" >"$out/$lang/$script.log" 2>&1) ||
      { echo "$script ($lang) failed, see $out/$lang/$script.log" >&2; exit 1; }
  done
done
echo "screenshots in $out/en and $out/zh"
