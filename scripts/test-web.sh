#!/usr/bin/env bash
# The web build's test: builds the page (scripts/build-web.sh), then plays it in Debian's chromium
# (tests/web/play_test.js, driven by playwright-core from npm; no browser is downloaded) and prints
# the page's sizes. Figures and screenshots go to build-web/web-test/.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
bash scripts/build-web.sh
built=$(date +%s)
# npm comes with the machine's node; where it does not, Debian's.
command -v npm >/dev/null 2>&1 || { [ "$(id -u)" -eq 0 ] && apt-get install -y -q npm || sudo apt-get install -y -q npm; }
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/play_test.js build-web/web build-web/web-test
python3 scripts/web/page_sizes.py build-web/web >build-web/web-test/sizes.json
python3 - <<'PY'
import json
s = json.load(open("build-web/web-test/sizes.json"))
print("web sizes: first package %(bytes)s bytes, %(gzip)s gzip" % s["firstPackage"],
      "| whole %(bytes)s bytes, %(gzip)s gzip" % s["whole"])
PY
echo "test-web: build $((built - start)) s, browser test $(($(date +%s) - built)) s"
