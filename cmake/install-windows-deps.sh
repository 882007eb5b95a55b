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
# under qemu's user-mode emulator, registered as the interpreter of 32-bit x86 programs. The
# emulator must be version 8 or later: older ones ignore MAP_FIXED_NOREPLACE, and Wine's start-up,
# which reserves the address space with it, then steps through the whole 4 GB in 64 KB tries (about
# a minute per Wine process). Debian releases that ship an older qemu get it from their backports.
[ "$wine" != 0 ] || exit 0

binfmt=/proc/sys/fs/binfmt_misc
entry=$binfmt/qemu-i386
if [ ! -e "$entry" ] && /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
  exit 0  # the kernel runs 32-bit programs itself
fi

qemu_major() {  # major version of a qemu binary, 0 when absent
  local v
  v=$("$1" --version 2>/dev/null | sed -nE '1s/.*version ([0-9]+)\..*/\1/p')
  echo "${v:-0}"
}

qemu=/usr/bin/qemu-i386
if [ "$(qemu_major "$qemu")" -lt 8 ]; then
  update
  suite=()
  candidate=$(apt-cache policy qemu-user | sed -nE 's/^ *Candidate: (1:)?([0-9]+)\..*/\2/p')
  if [ "${candidate:-0}" -lt 8 ]; then
    . /etc/os-release
    list=/etc/apt/sources.list.d/${VERSION_CODENAME}-backports.sources
    echo "adding ${VERSION_CODENAME}-backports for a qemu user-mode emulator of version 8 or later"
    printf 'Types: deb\nURIs: http://deb.debian.org/debian\nSuites: %s-backports\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$VERSION_CODENAME" >"$list"
    apt-get update -qq
    suite=(-t "${VERSION_CODENAME}-backports")
  fi
  echo "installing: qemu-user (this kernel does not run 32-bit programs)"
  apt-get install -y -qq --no-install-recommends "${suite[@]}" qemu-user >/dev/null
  if [ "$(qemu_major "$qemu")" -lt 8 ]; then
    echo "no qemu user-mode emulator of version 8 or later could be installed" >&2
    exit 1
  fi
fi

# (Re-)register the emulator: with the F flag the kernel keeps the binary it opened at registration,
# which may be an older emulator that has since been replaced on disk.
[ -e "$binfmt/register" ] || mount -t binfmt_misc binfmt_misc "$binfmt"
[ -e "$entry" ] && echo -1 >"$entry"
printf '%s' ":qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:$qemu:FP" \
  >"$binfmt/register"
/lib/ld-linux.so.2 --version >/dev/null 2>&1 || { echo "cannot run 32-bit programs, even under qemu" >&2; exit 1; }
