#!/usr/bin/env bash
# Installs what the tests need, builds in build-test/ with warnings as errors and runs every
# test; checks the desktop package made from that build (scripts/check_package.sh); then builds
# again in build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer and runs the same
# tests there (DECKHAND_SANITIZE=0 skips that second pass); last, builds in build-tsan/ with
# ThreadSanitizer and runs the tests of the parts that run threads (downloads, packages, the pipe
# host, the simulated host's picture server, quitting while they work; DECKHAND_TSAN=0 skips it).
# Each folder has its own settings, so nothing set here sticks in the game's build/ folder.
# DECKHAND_JOBS sets the number of parallel jobs. Ends with a summary of every pass, the skipped
# tests with their reasons, and the disk the test builds take.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=${DECKHAND_JOBS:-$(nproc 2>/dev/null || echo 2)}
export DECKHAND_JOBS=$jobs SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
start=$SECONDS
summary=()

# The sanitizer builds compile at -O1 with line tables only: a third faster to build, and the
# reports still name the file and line.
sanitizer_flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG")

# The tests gtest skipped in a folder's last run, each with the reason it gave.
skipped_tests() {
  awk '/^\[ RUN      \] / {test = $4}
       /: Skipped$/ {getline reason; printf "    skipped %s: %s\n", test, reason}' \
    "$1/Testing/Temporary/LastTest.log" 2>/dev/null | sort -u
}

# ctest in one folder (further arguments go to ctest); its result line and skipped tests join the
# summary.
run_tests() {
  local dir=$1
  shift
  set +e
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" "$@" 2>&1 | tee "$dir/ctest-output.log"
  local rc=${PIPESTATUS[0]}
  set -e
  local result took skips
  result=$(grep -E '^[0-9]+% tests passed' "$dir/ctest-output.log" | tail -n 1)
  took=$(sed -n 's/^Total Test time (real) = *//p' "$dir/ctest-output.log" | tail -n 1)
  summary+=("$dir: ${result:-ctest did not finish (exit $rc)}${took:+ in $took}")
  skips=$(skipped_tests "$dir")
  [ -n "$skips" ] && summary+=("$skips")
  return "$rc"
}

finish() {
  local rc=$?
  echo
  echo "test.sh: summary ($(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s)"
  for line in "${summary[@]}"; do echo "  $line"; done
  local dirs=() disk
  for d in build-test build-sanitize build-tsan; do [ -d "$d" ] && dirs+=("$d"); done
  if [ ${#dirs[@]} -gt 0 ]; then
    disk=$(du -sh "${dirs[@]}" 2>/dev/null | awk '{printf "%s%s %s", sep, $2, $1; sep=", "}' || true)
    echo "  disk: $disk"
  fi
  if [ "$rc" -eq 0 ]; then echo "test.sh: every pass passed"; else echo "test.sh: FAILED (exit $rc)"; fi
}
trap finish EXIT

bash scripts/build.sh build-test -DDECKHAND_WERROR=ON -DDECKHAND_SANITIZE=OFF -DDECKHAND_BENCH=ON -DBUILD_TESTING=ON
run_tests build-test
package=$(bash scripts/check_package.sh build-test) || { summary+=("the package check failed"); exit 1; }
summary+=("$package")

if [ "${DECKHAND_SANITIZE:-1}" != "0" ]; then
  bash scripts/build.sh build-sanitize -DDECKHAND_WERROR=ON -DDECKHAND_SANITIZE=ON -DDECKHAND_BENCH=OFF -DBUILD_TESTING=ON \
    "${sanitizer_flags[@]}"
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_tests build-sanitize
fi

if [ "${DECKHAND_TSAN:-1}" != "0" ]; then
  bash scripts/build.sh build-tsan -DDECKHAND_WERROR=ON -DDECKHAND_TSAN=ON -DDECKHAND_BENCH=OFF -DBUILD_TESTING=ON \
    "${sanitizer_flags[@]}"
  threaded='^(HttpDownloadTest|PackageTest|RemotePackageTest|PackageLoaderTest|DataCheckPackages|Pipe[A-Za-z]*Test|SimHostTest|SimPictureServerTest|NativeAdViewsTest|FramesAfterTheRequest/QuitTest)\.|^program\.(quits_cleanly|opens_optional)|^scenario\.(native_ads|content_package)'
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 run_tests build-tsan -R "$threaded"
fi
