#!/usr/bin/env bash
# Starts the program under Wine, in the user's WINEPREFIX if set, else Wine's default prefix.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?build folder}"
. "$here/wine-env.sh"
exec "$build/ombrix.exe"
