#!/usr/bin/env bash
# make run and scripts/run.sh: without a display nothing is built and one line says why; the
# program's normal end (code 2) is a success, any other code is passed on.
# Usage: run-script-test.sh SOURCE_DIR
set -u
src="${1:?source folder}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

out="$(env -u DISPLAY make -C "$src" --no-print-directory run BUILD="$tmp/build" 2>&1)"
rc=$?
[ "$rc" -ne 0 ] || fail "make run without a display succeeded"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "make run without a display said more than one line: $out"
case "$out" in *DISPLAY*xvfb-run*) ;; *) fail "no word of the display and Xvfb: $out" ;; esac
[ ! -e "$tmp/build" ] || fail "make run without a display started a build"

out="$(env -u DISPLAY "$src/scripts/run.sh" "$tmp/none" 2>&1)"
[ $? -ne 0 ] && [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "run.sh without a display: $out"

# A stand-in for the program that ends with the code given.
mkdir -p "$tmp/fake"
for code in 0 2 1 3 255; do
  printf '#!/bin/sh\nexit %s\n' "$code" >"$tmp/fake/ombrix.exe"
  chmod +x "$tmp/fake/ombrix.exe"
  DISPLAY="${DISPLAY:-:0}" "$src/scripts/run.sh" "$tmp/fake" >/dev/null 2>&1
  rc=$?
  expected=$code
  [ "$code" -eq 2 ] && expected=0
  [ "$rc" -eq "$expected" ] || fail "program code $code: run.sh gave $rc, not $expected"
done

[ "$failures" -eq 0 ] && echo "run-script: all passed"
exit "$failures"
