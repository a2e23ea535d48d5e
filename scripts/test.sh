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
cleanup() { exec 3>&- || true; wineserver -k >/dev/null 2>&1 || true; rm -rf "$prefix"; }
trap cleanup EXIT

# One server for the whole run saves a few seconds on every process start.
wineserver -p
# The first process in the empty prefix sets it up. An explicit `wineboot -i` would set it up a second
# time and leave two service managers, and every later start of RpcSs (explorer.exe's, for one) would
# then wait 10 s for an answer. Xvfb runs no window manager: unmanaged windows spare every hide or
# destroy a 2-second wait for one.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true

# Wine's desktop process (explorer.exe) ends a second after its last other client leaves, and the next
# process that needs a window starts a new one with its own environment. Started from a preloaded suite,
# it cannot load (libasan's shadow memory covers the image's base), and all that suite's windows fail.
# So, before any preload: let the boot's desktop close (nothing holds it after the set-up, and a holder
# that joined it just as it closed would hold a dead one), then a plain process holds a fresh desktop for
# the whole run (cmd.exe reading fd 3; it writes a file once it runs), and a plain call starts the
# desktop process and returns once the desktop window answers.
sleep 2
exec 3> >(exec wine cmd >/dev/null 2>&1)
held="$prefix/desktop-held"
printf 'echo held>"Z:%s"\n' "${held//\//\\}" >&3
for _ in $(seq 600); do [ -e "$held" ] && break; sleep 0.1; done
wine rundll32 user32.dll,GetDesktopWindow >/dev/null 2>&1 && [ -e "$held" ] ||
  { echo "test.sh: Wine's desktop process did not start" >&2; exit 1; }

if [ -n "${OMBRIX_PRELOAD:-}" ]; then
  export LD_PRELOAD="$OMBRIX_PRELOAD"
  # No alternate signal stack of ASan's own per thread: the one it maps for a Windows thread can lie
  # in the range Wine reserves, and unmapping it when the thread ends fails ASan's check and aborts
  # the suite ("sanitizer_posix.cpp:61 unable to unmap"). What is lost: ASan's fatal-signal report
  # cannot run on a thread whose own stack is used up, so a stack overflow gets no ASan report (with
  # handle_segv=0 Wine's handler takes segmentation faults anyway); heap and UB checks are unchanged.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:allow_user_segv_handler=1:handle_segv=0:use_sigaltstack=0}"
fi

ctest --test-dir "$build" --output-on-failure --timeout 900 -j "$(nproc)" "$@"
