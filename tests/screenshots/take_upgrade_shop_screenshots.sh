#!/usr/bin/env bash
# Draws the upgrade shop in English and Chinese: take_upgrade_shop_screenshots.sh DECKHAND OUTDIR.
# Not part of ctest: the pictures are for looking at.
set -euo pipefail
deckhand=$(realpath "$1")
out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
for lang in en zh; do
  rm -rf "$out/$lang" "$out/profile-$lang"
  mkdir -p "$out/$lang"
  (cd "$out/$lang" && "$deckhand" --headless --script "$here/upgrade_shop.txt" --profile-dir "$out/profile-$lang" \
    --lang "$lang" >"$out/$lang/run.log" 2>&1) || { echo "$lang run failed, see $out/$lang/run.log" >&2; exit 1; }
done
echo "screenshots in $out/en and $out/zh"
