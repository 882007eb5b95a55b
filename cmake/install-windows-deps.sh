#!/usr/bin/env bash
# Installs what the 32-bit Windows build and its Wine check need, only what is missing: the mingw-w64
# i686 cross compiler (win32 thread model, the leaner of Debian's two) and 32-bit Wine, which needs
# the i386 architecture.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

updated=0
update() {
  if [ "$updated" = 0 ]; then
    apt-get update -qq
    updated=1
  fi
}

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "adding the i386 architecture"
  dpkg --add-architecture i386
fi

missing=()
for p in g++-mingw-w64-i686-win32 binutils-mingw-w64-i686 wine wine32:i386; do
  installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  update
  log=$(mktemp)
  if ! apt-get install -y -qq --no-install-recommends "${missing[@]}" >"$log" 2>&1; then
    tail -n 40 "$log"
    exit 1
  fi
  rm -f "$log"
fi
