#!/usr/bin/env bash
# Runs the whole suite in a throwaway Wine prefix, under Xvfb when there is no display.
# Usage: scripts/test.sh BUILD_DIR [extra ctest arguments]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

# Wine's desktop process picks its display driver when the prefix's server starts, so everything,
# the prefix set-up included, runs inside the one X server.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

build="${1:?build folder}"; shift || true
. "$here/wine-env.sh"
export WINEDEBUG=-all

prefix="$(mktemp -d "${TMPDIR:-/tmp}/ombrix-wine.XXXXXX")"
export WINEPREFIX="$prefix"
cleanup() { wineserver -k >/dev/null 2>&1 || true; rm -rf "$prefix"; }
trap cleanup EXIT

# One server for the whole run saves a few seconds on every process start.
wineserver -p
wineboot -i >/dev/null 2>&1 || true
# Xvfb runs no window manager: unmanaged windows spare every hide or destroy a 2-second wait for one.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true

if [ -n "${OMBRIX_PRELOAD:-}" ]; then
  export LD_PRELOAD="$OMBRIX_PRELOAD"
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:allow_user_segv_handler=1:handle_segv=0}"
fi

ctest --test-dir "$build" --output-on-failure --timeout 900 -j "$(nproc)" "$@"
