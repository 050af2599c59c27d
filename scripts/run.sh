#!/usr/bin/env bash
# Installs what the game needs, builds it and runs it: in a window where there is a display,
# otherwise the headless demo with its trace. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build -DDECKHAND_BENCH=OFF >/dev/null
exec ./build/deckhand "$@"
