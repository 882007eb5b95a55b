#!/usr/bin/env bash
# Runs a 32-bit Windows console program under Wine, headless and bounded in time.
# Usage: wine-run.sh <prefix directory> <timeout seconds> <program.exe> [arguments...]
#
# The prefix is made on first use. No display is used, and the Mono and Gecko installers are
# skipped, so nothing waits for a person.
set -euo pipefail
prefix=$1 limit=$2
shift 2
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

if [ ! -f "$prefix/system.reg" ] || [ -f "$prefix/.incomplete" ]; then
  rm -rf "$prefix"
  mkdir -p "$prefix"
  touch "$prefix/.incomplete"
  timeout "$limit" wineboot -i >/dev/null 2>&1 || { echo "wineboot failed or timed out" >&2; exit 1; }
  timeout "$limit" wineserver -w || true
  rm -f "$prefix/.incomplete"
fi

status=0
timeout "$limit" wine "$@" || status=$?
wineserver -k 2>/dev/null || true
if [ "$status" = 124 ]; then echo "timed out after $limit s" >&2; fi
exit "$status"
