#!/usr/bin/env bash
# Checks the desktop install as a player gets it: scripts/check_package.sh [BUILD_DIR]
# makes the .deb of a configured and built folder (default build-test/) with CPack, unpacks it
# into a scratch root (dpkg -x: nothing is installed on this machine), checks the launcher entry
# and the AppStream metadata when desktop-file-validate and appstreamcli are there, and runs the
# unpacked game from the root: its data check must read the data it brought, and its headless demo
# must end well. Prints one line; exits 1 on any fault.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-test}")
fail() { echo "check_package: $*" >&2; exit 1; }
[ -f "$build/CMakeCache.txt" ] || fail "$build is not a configured build folder"
root=$(mktemp -d "${TMPDIR:-/tmp}/deckhand-package-XXXXXX")
trap 'rm -rf "$root"' EXIT

(cd "$build" && cpack -G DEB -B "$root/out" >"$root/cpack.log" 2>&1) || { tail -n 20 "$root/cpack.log" >&2; fail "cpack failed"; }
deb=$(find "$root/out" -maxdepth 1 -name 'deckhand_*.deb' | head -n 1)
[ -n "$deb" ] || fail "cpack made no .deb (see $root/cpack.log)"
dpkg -x "$deb" "$root/fs"

app=org.deckhand.Deckhand
for file in usr/bin/deckhand usr/share/applications/$app.desktop usr/share/metainfo/$app.metainfo.xml \
            usr/share/icons/hicolor/256x256/apps/$app.png usr/share/deckhand/assets/scenes/build.json; do
  [ -e "$root/fs/$file" ] || fail "the package lacks /$file"
done
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$root/fs/usr/share/applications/$app.desktop" || fail "the launcher entry is not valid"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net --pedantic "$root/fs/usr/share/metainfo/$app.metainfo.xml" >"$root/appstream.log" 2>&1 ||
    { cat "$root/appstream.log" >&2; fail "the AppStream metadata is not valid"; }
fi

# Run from elsewhere, on a home of its own: the program must find its data beside itself.
export HOME=$root/home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME XDG_CACHE_HOME XDG_CONFIG_HOME XDG_STATE_HOME DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME"
cd "$root"
check=$("$root/fs/usr/bin/deckhand" --check-data 2>&1) || { echo "$check" | tail -n 5 >&2; fail "--check-data failed"; }
grep -qx "data check: the data in $root/fs/usr/share/deckhand/assets" <<<"$check" ||
  fail "the data check did not read the packaged data: $(grep '^data check: the data' <<<"$check")"
line=$(grep '^data check: [0-9]' <<<"$check" | tail -n 1)
[[ $line == *" 0 faults" ]] || fail "the packaged data has faults: $line"
demo=$("$root/fs/usr/bin/deckhand" 2>/dev/null) || fail "the packaged game's headless demo failed"
grep -q '^demo finished: every expectation held$' <<<"$demo" || fail "the packaged demo did not end well"
echo "check_package: $(basename "$deb") ($(du -k "$deb" | cut -f1) KB) unpacked into a scratch root: its data check read its own data (${line#data check: }), its demo ended well"
