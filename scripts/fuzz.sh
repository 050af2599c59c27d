#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs each for SECONDS:  scripts/fuzz.sh SECONDS [NAME...]
# A target is fuzz/<name>_fuzz.cpp with the seed corpus fuzz/corpus/<name>/ and, when there is one,
# the dictionary fuzz/<name>.dict;
# every one there is found and run (or only the NAMEs given). New inputs go to
# build-fuzz/fuzz-corpus/<name>/ (the corpus in the repository is only read), crashes to
# build-fuzz/fuzz-crashes/. Prints one line a target and exits 1 when any of them found a fault.
# DECKHAND_JOBS sets the build's parallel jobs, DECKHAND_FUZZ_JOBS how many targets run at once (1).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS [NAME...]}
shift
case $seconds in ''|*[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number, not '$seconds'" >&2; exit 2;; esac

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do
    base=$(basename "$source" .cpp)
    names+=("${base%_fuzz}")
  done
fi

targets=()
for name in "${names[@]}"; do targets+=("${name}_fuzz"); done
CC=${CC:-clang} CXX=${CXX:-clang++} bash scripts/build_step.sh \
  "fuzz.sh: building ${targets[*]} with clang in build-fuzz/; the first build takes a few minutes" build-fuzz/build.log \
  bash -c 'bash scripts/build.sh build-fuzz -DDECKHAND_FUZZ=ON -DDECKHAND_BENCH=OFF -DBUILD_TESTING=OFF && \
           cmake --build build-fuzz -j"${DECKHAND_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target "$@"' _ "${targets[@]}"
echo "fuzz.sh: running ${#names[@]} target(s), ${seconds} s each" >&2

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p build-fuzz/fuzz-crashes build-fuzz/fuzz-logs
# One target's run; its summary line goes to build-fuzz/fuzz-logs/NAME.result, its exit status is
# the target's.
fuzz_one() {
  local name=$1 dict=() work=build-fuzz/fuzz-corpus/$1 log=build-fuzz/fuzz-logs/$1.log rc runs corpus
  [ -f "fuzz/${name}.dict" ] && dict=(-dict="fuzz/${name}.dict")
  mkdir -p "$work"
  set +e
  "./build-fuzz/fuzz/${name}_fuzz" "${dict[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="build-fuzz/fuzz-crashes/${name}-" "$work" "fuzz/corpus/${name}" >"$log" 2>&1
  rc=$?
  set -e
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  corpus=$(find "$work" -type f | wc -l)
  if [ $rc -eq 0 ]; then
    echo "fuzz: $name: ${runs:-?} inputs in ${seconds} s, clean (${corpus} new corpus inputs in $work)"
  else
    echo "fuzz: $name: FAULT after ${runs:-?} inputs (exit $rc); see $log and build-fuzz/fuzz-crashes/${name}-*"
    grep -m3 -E "ERROR|runtime error|SUMMARY|pipe line fuzz|host config fuzz|deadly signal" "$log" | sed 's/^/  /' || true
  fi >"build-fuzz/fuzz-logs/${name}.result"
  return $rc
}

for name in "${names[@]}"; do
  [ -d "fuzz/corpus/${name}" ] || { echo "fuzz.sh: $name has no seed corpus fuzz/corpus/${name}/" >&2; exit 2; }
done
# DECKHAND_FUZZ_JOBS targets run at once (each on one core); the lines come in the order given.
jobs=${DECKHAND_FUZZ_JOBS:-1}
case $jobs in ''|*[!0-9]*|0) echo "fuzz.sh: DECKHAND_FUZZ_JOBS must be a whole number above 0, not '$jobs'" >&2; exit 2;; esac
pids=()
for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_one "$name" &
  pids+=($!)
done
failed=0
for i in "${!names[@]}"; do
  wait "${pids[$i]}" || failed=1
  cat "build-fuzz/fuzz-logs/${names[$i]}.result"
done
exit $failed
