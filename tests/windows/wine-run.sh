#!/usr/bin/env bash
# Runs a 32-bit Windows console program under Wine, headless and bounded in time.
# Usage: wine-run.sh <prefix directory> <timeout seconds> <program.exe> [arguments...]
#
# The prefix is made on first use and kept. No display is used and the Mono and Gecko installers
# are skipped, so nothing waits for a person. The set-up is awaited to its end (wineserver -w) and
# checked before the program starts, so the program never races Wine's own start-up.
set -euo pipefail
prefix=$1 limit=$2
shift 2
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

if [ ! -f "$prefix/.ready" ]; then
  rm -rf "$prefix"
  mkdir -p "$prefix"
  start=$SECONDS
  timeout "$limit" wineboot -i >/dev/null 2>&1 || true
  timeout "$limit" wineserver -w || true
  if [ ! -f "$prefix/drive_c/windows/system32/kernel32.dll" ]; then
    echo "the Wine prefix could not be set up in $prefix" >&2
    exit 1
  fi
  # The prefix is complete: later runs must not start its set-up again.
  echo disable >"$prefix/.update-timestamp"
  touch "$prefix/.ready"
  echo "Wine prefix set up in $((SECONDS - start)) s"
fi

start=$SECONDS
status=0
timeout "$limit" wine "$@" || status=$?
timeout 60 wineserver -k 2>/dev/null || true
echo "Wine run: $((SECONDS - start)) s, exit code $status"
exit "$status"
