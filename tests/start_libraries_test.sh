#!/usr/bin/env bash
# The libraries only some runs need are opened when first used, not mapped at start-up:
# start_libraries_test.sh DECKHAND SOURCE_DIR. A headless frame loads neither libcurl nor
# SDL_mixer; a run whose native ads download their pictures from the simulated host opens libcurl
# then, and the pictures still arrive (the scenario's own expectations hold).
set -euo pipefail
deckhand=$1 src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "start_libraries_test: $*" >&2; exit 1; }
loaded() { grep -E "file=$1[^ ]* \[0\];" "$work/ld.txt" | head -n 1; }

printf 'frames 1\n' >"$work/one_frame.txt"
LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld" "$deckhand" --headless --script "$work/one_frame.txt" >/dev/null 2>&1 ||
  fail "the one-frame run failed"
cat "$work"/ld.* >"$work/ld.txt"
grep -q 'file=libSDL2-2.0.so.0 ' "$work/ld.txt" || fail "LD_DEBUG recorded nothing: $(head -c 300 "$work/ld.txt")"
for lib in libcurl libSDL2_mixer; do
  [ -z "$(loaded "$lib")" ] || fail "start-up maps $lib: $(loaded "$lib")"
done
rm -f "$work"/ld.*

LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld" "$deckhand" --headless --script "$src/tests/scenarios/native_ads_sim.txt" \
  >"$work/out.txt" 2>&1 || fail "native_ads_sim.txt failed: $(tail -n 5 "$work/out.txt")"
cat "$work"/ld.* >"$work/ld.txt"
loaded libcurl | grep -q 'dynamically loaded' || fail "the downloads did not open libcurl when first needed"
echo "start_libraries_test: start-up maps neither libcurl nor SDL_mixer; the first download opens libcurl"
