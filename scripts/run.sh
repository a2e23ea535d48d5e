#!/usr/bin/env bash
# Starts the program under Wine, in the user's WINEPREFIX if set, else Wine's default prefix.
# Usage: scripts/run.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: no display (DISPLAY is not set): run it under Xvfb with "xvfb-run -a make run" (scripts/setup.sh installs xvfb)" >&2
  exit 1
fi
build="${1:?build folder}"
. "$here/wine-env.sh"
# The program ends with the code of the command that closed it: 2 (Exit, Esc, the close box) is its normal end.
status=0
"$build/ombrix.exe" || status=$?
[ "$status" -eq 2 ] && status=0
exit "$status"
