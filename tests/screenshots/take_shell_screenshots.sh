#!/usr/bin/env bash
# Draws the shell's panels (and the settings on an oppo channel) in English and Chinese: take_shell_screenshots.sh DECKHAND OUTDIR.
# Not part of ctest: the pictures are for looking at.
set -euo pipefail
deckhand=$(realpath "$1")
out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
for lang in en zh; do
  rm -rf "$out/$lang" "$out/profile-$lang"
  mkdir -p "$out/$lang"
  for script in shell_panels shell_settings_oppo; do
    rm -rf "$out/profile-$lang"
    (cd "$out/$lang" && "$deckhand" --headless --script "$here/$script.txt" --profile-dir "$out/profile-$lang" \
      --lang "$lang" >"$out/$lang/$script.log" 2>&1) || { echo "$script ($lang) failed, see $out/$lang/$script.log" >&2; exit 1; }
  done
done
echo "screenshots in $out/en and $out/zh"
