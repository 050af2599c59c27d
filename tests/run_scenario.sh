#!/usr/bin/env bash
# Runs one scenario script as ctest does: run_scenario.sh DECKHAND SCRIPT. The program reads the
# script's "#!" options and "#--- relaunch" launches itself and runs it on a fresh temporary
# profile.
set -euo pipefail
exec "$1" --headless --script "$2"
