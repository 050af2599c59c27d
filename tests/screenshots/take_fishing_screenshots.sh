#!/usr/bin/env bash
# Draws the boat, a dive with its trail, the return line and the upgrade menu in English and
# Chinese: take_fishing_screenshots.sh DECKHAND OUTDIR. Not part of ctest: the pictures are for
# looking at.
set -euo pipefail
deckhand=$(realpath "$1")
out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
for lang in en zh; do
  rm -rf "$out/$lang" "$out/profile-$lang"
  mkdir -p "$out/$lang"
  (cd "$out/$lang" && "$deckhand" --headless --script "$here/fishing_dive.txt" --profile-dir "$out/profile-$lang" \
    --lang "$lang" --seed 5 >"$out/$lang/run.log" 2>&1) || { echo "$lang run failed, see $out/$lang/run.log" >&2; exit 1; }
done
echo "screenshots in $out/en and $out/zh"
