#!/usr/bin/env bash
# Installs what the tests need, builds in build-test/ with warnings as errors and runs every
# test; then builds again in build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs the same tests there (DECKHAND_SANITIZE=0 skips that second pass); last, builds in
# build-tsan/ with ThreadSanitizer and runs the tests of the parts that run threads (downloads,
# packages, the pipe host, the simulated host's picture server, quitting while they work;
# DECKHAND_TSAN=0 skips it). Each folder has its own settings, so nothing set here sticks in the
# game's build/ folder. DECKHAND_JOBS sets the number of parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=${DECKHAND_JOBS:-$(nproc 2>/dev/null || echo 2)}
export DECKHAND_JOBS=$jobs SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# The sanitizer builds compile at -O1 with line tables only: a third faster to build, and the
# reports still name the file and line.
sanitizer_flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG")

bash scripts/build.sh build-test -DDECKHAND_WERROR=ON -DDECKHAND_SANITIZE=OFF -DDECKHAND_BENCH=ON -DBUILD_TESTING=ON
ctest --test-dir build-test --output-on-failure -j"$jobs"

if [ "${DECKHAND_SANITIZE:-1}" != "0" ]; then
  bash scripts/build.sh build-sanitize -DDECKHAND_WERROR=ON -DDECKHAND_SANITIZE=ON -DDECKHAND_BENCH=OFF -DBUILD_TESTING=ON \
    "${sanitizer_flags[@]}"
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
fi

if [ "${DECKHAND_TSAN:-1}" != "0" ]; then
  bash scripts/build.sh build-tsan -DDECKHAND_WERROR=ON -DDECKHAND_TSAN=ON -DDECKHAND_BENCH=OFF -DBUILD_TESTING=ON \
    "${sanitizer_flags[@]}"
  threaded='^(HttpDownloadTest|PackageTest|RemotePackageTest|PackageLoaderTest|DataCheckPackages|Pipe[A-Za-z]*Test|SimHostTest|SimPictureServerTest|NativeAdViewsTest|FramesAfterTheRequest/QuitTest)\.|^program\.(quits_cleanly|opens_optional)|^scenario\.(native_ads|content_package)'
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --test-dir build-tsan --output-on-failure -j"$jobs" -R "$threaded"
fi
