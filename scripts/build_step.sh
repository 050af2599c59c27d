#!/usr/bin/env bash
# Runs one build step of a harness script and says what it does:
#   scripts/build_step.sh "WHAT" LOG COMMAND...
# prints "WHAT (log: LOG)", runs COMMAND with its output in LOG, then "up to date" or the time it
# took; when the build fails, the end of LOG and the build's exit code.
set -uo pipefail
what=$1 log=$2
shift 2
mkdir -p "$(dirname "$log")"
echo "$what (log: $log)" >&2
start=$SECONDS
"$@" >"$log" 2>&1
rc=$?
if [ $rc -ne 0 ]; then
  tail -n 30 "$log" >&2
  echo "the build failed (exit $rc); the whole log: $log" >&2
  exit $rc
fi
if grep -q 'no work to do' "$log" && ! grep -Eq 'Building|Linking' "$log"; then
  echo "  up to date" >&2
else
  echo "  built in $((SECONDS - start)) s" >&2
fi
