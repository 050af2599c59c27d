#!/usr/bin/env bash
# Installs what the game needs, builds it in build/ and runs it: in a window where there is a
# display, otherwise the headless demo with its trace. Extra arguments go to the game.
# Everything this script says itself goes to standard error, so that the game's standard output
# stays the game's (--host pipe speaks its protocol there).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >&2
if [ -x build/deckhand ]; then
  echo "run.sh: bringing build/ up to date" >&2
else
  echo "run.sh: building the game in build/ (the first build takes a few minutes)" >&2
fi
# This folder's own settings, given every time: the test and benchmark folders have theirs.
bash scripts/build.sh build -DDECKHAND_WERROR=OFF -DDECKHAND_SANITIZE=OFF -DDECKHAND_BENCH=OFF -DBUILD_TESTING=OFF >&2
exec ./build/deckhand "$@"
