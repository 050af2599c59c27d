#!/usr/bin/env bash
# The soak: scripts/soak.sh MINUTES [SEED] plays the monkey (deckhand --monkey) for MINUTES of
# wall-clock time in the sanitizer build (build-sanitize/, AddressSanitizer with leak detection
# and UndefinedBehaviorSanitizer), samples its resident memory every 10 s and prints one summary
# line: sanitizer reports, leaks, and resident memory first (once the first minute has passed: the
# game and the sanitizers' pools are set up by then), last and at most; and the same three of the
# heap's bytes in live use, from the monkey's report lines (resident memory under the sanitizers
# also holds their quarantine of freed blocks, which fills for a long while: the live heap is
# what tells a leak). The log and the samples go to build-sanitize/soak/. Exits 1 on any report
# or leak, when the live heap ends more than a fifth (and 4 MB) above its first-minute figure, or
# when the monkey did not end well. DECKHAND_SOAK_BUILD names another sanitizer build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:?usage: scripts/soak.sh MINUTES [SEED]}
seed=${2:-$RANDOM}
case $minutes in ''|*[!0-9]*) echo "soak.sh: MINUTES must be a whole number, not '$minutes'" >&2; exit 2;; esac
build=${DECKHAND_SOAK_BUILD:-build-sanitize}
if [ -f "$build/CMakeCache.txt" ]; then
  bash scripts/build_step.sh "soak.sh: bringing the game in $build/ up to date" "$build/soak-build.log" \
    cmake --build "$build" -j"${DECKHAND_JOBS:-4}" --target deckhand
else
  bash scripts/build_step.sh "soak.sh: building the game with the sanitizers in $build/; the first build takes a few minutes" "$build/soak-build.log" \
    bash scripts/build.sh "$build" -DDECKHAND_SANITIZE=ON -DDECKHAND_BENCH=OFF
fi
grep -Eq '^DECKHAND_(SANITIZE|FUZZ):BOOL=ON' "$build/CMakeCache.txt" \
  || { echo "soak.sh: $build is not a sanitizer build" >&2; exit 2; }

out=$build/soak
mkdir -p "$out"
log=$out/monkey-$seed.log
samples=$out/memory-$seed.txt
profile=$(mktemp -d "${TMPDIR:-/tmp}/deckhand-soak-XXXXXX")
trap 'rm -rf "$profile"' EXIT
: >"$samples"
seconds=$((minutes * 60))
echo "soak.sh: the monkey (seed $seed) plays for $minutes min in $build/, its resident memory sampled every 10 s" >&2
# Leaks are looked for at exit; every report goes to the log.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=0 \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$build/deckhand" --monkey "$seed" --monkey-seconds 10000000 --monkey-real-seconds "$seconds" \
  --profile-dir "$profile" >"$log" 2>&1 &
pid=$!
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$(date +%s) $rss" >>"$samples"
  for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$pid" 2>/dev/null && sleep 1; done
done
set +e
wait "$pid"
rc=$?
set -e

reports=$(grep -acE 'ERROR: AddressSanitizer|runtime error:|ERROR: UndefinedBehaviorSanitizer' "$log" || true)
leaks=$(grep -acE 'ERROR: LeakSanitizer' "$log" || true)
leaked=$(LC_ALL=C sed -n 's/^SUMMARY: AddressSanitizer: \([0-9]*\) byte(s) leaked.*/\1/p' "$log" | tail -1)
start=$(head -1 "$samples" | awk '{print $1}')
first=$(awk -v t="$start" '$1 >= t + 60 {printf "%.0f", $2/1024; exit}' "$samples")
last=$(tail -1 "$samples" | awk '{printf "%.0f", $2/1024}')
peak=$(awk 'BEGIN{m=0} {if ($2>m) m=$2} END{printf "%.0f", m/1024}' "$samples")
count=$(wc -l <"$samples")
monkey=$(grep -a '(done)$' "$log" | tail -1 || true)
# "monkey: ... (F frames, R s real): ...; heap in use H MB": R and H of each report line.
heap=$(grep -a '^monkey: .* s real):.*; heap in use [0-9.]* MB' "$log" |
  sed -n 's/.*, \([0-9.]*\) s real):.*; heap in use \([0-9.]*\) MB.*/\1 \2/p' || true)
heapFirst=$(awk '$1 >= 60 {print $2; exit}' <<<"$heap")
heapLast=$(tail -1 <<<"$heap" | awk '{print $2}')
heapPeak=$(awk 'BEGIN{m=0} {if ($2>m) m=$2} END{print m}' <<<"$heap")
heapFlat=1
if [ -n "$heapFirst" ] && [ -n "$heapLast" ]; then
  awk -v a="$heapFirst" -v b="$heapLast" 'BEGIN {exit !(b > a * 1.2 && b > a + 4)}' && heapFlat=0
fi
# A run of a minute or less has no figure after its first minute: its line says so.
resident="resident memory ${first:+$first MB after the first minute, }${last:-0} MB last, ${peak:-0} MB at most"
if [ -z "$heapLast" ]; then
  heapText="no heap figures (the monkey printed no report line)"
elif [ -z "$heapFirst" ]; then
  heapText="heap in use $heapLast MB last, $heapPeak MB at most (too short a run to tell growth: no figure after the first minute)"
else
  heapText="heap in use $heapFirst MB after the first minute, $heapLast MB last, $heapPeak MB at most"
  heapText+=" ($([ "$heapFlat" -eq 1 ] && echo flat || echo growing))"
fi
echo "soak: seed $seed, $minutes min, exit $rc: $reports sanitizer reports, $leaks leak reports${leaked:+ ($leaked bytes)}," \
  "$resident ($count samples, $samples); $heapText"
[ -n "$monkey" ] && echo "soak: ${monkey#monkey: }"
echo "soak: log $log"
[ "$rc" -eq 0 ] && [ "$reports" -eq 0 ] && [ "$leaks" -eq 0 ] && [ "$heapFlat" -eq 1 ] && [ -n "$monkey" ]
