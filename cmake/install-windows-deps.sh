#!/usr/bin/env bash
# Installs what the 32-bit Windows build and its Wine check need, only what is missing: the mingw-w64
# i686 cross compiler (win32 thread model, the leaner of Debian's two) and, unless WINE=0, 32-bit
# Wine, which needs the i386 architecture.
set -euo pipefail
wine=${WINE:-1}
export DEBIAN_FRONTEND=noninteractive

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

updated=0
update() {
  if [ "$updated" = 0 ]; then
    apt-get update -qq
    updated=1
  fi
}

packages=(g++-mingw-w64-i686-win32 binutils-mingw-w64-i686)
if [ "$wine" != 0 ]; then
  packages+=(wine wine32:i386)
fi

if [ "$wine" != 0 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "adding the i386 architecture"
  dpkg --add-architecture i386
fi

missing=()
for p in "${packages[@]}"; do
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

# A kernel built without 32-bit support cannot start the 32-bit Wine loader; there the loader runs
# under qemu's user-mode emulator, registered as the interpreter of 32-bit x86 programs.
if [ "$wine" != 0 ] && ! /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
  if ! installed qemu-user-static; then
    echo "installing: qemu-user-static (this kernel does not run 32-bit programs)"
    update
    apt-get install -y -qq --no-install-recommends qemu-user-static >/dev/null
  fi
  binfmt=/proc/sys/fs/binfmt_misc
  [ -e "$binfmt/register" ] || mount -t binfmt_misc binfmt_misc "$binfmt"
  if [ ! -e "$binfmt/qemu-i386" ]; then
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:FP' \
      >"$binfmt/register"
  fi
  /lib/ld-linux.so.2 --version >/dev/null 2>&1 || { echo "cannot run 32-bit programs, even under qemu" >&2; exit 1; }
fi
