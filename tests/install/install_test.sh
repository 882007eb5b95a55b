#!/usr/bin/env bash
# Installs the suite into a temporary prefix, moves the prefix elsewhere, and builds and runs a C
# host program against the moved copy, once through the CMake package and once through
# pkg-config. Nothing may point back at the build folder or at the first prefix.
# Usage: install_test.sh <build dir> <source of the consumer> <example deal>
set -euo pipefail
build=$1 consumer=$2 deal=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
prefix=$work/moved
unset LD_LIBRARY_PATH NOTES_LIB_DIR CMAKE_PREFIX_PATH PKG_CONFIG_PATH

# Versioned libraries with their SONAME, found beside each other, no absolute search path.
for lib in "$prefix"/lib/lib*.so; do
  name=$(basename "$lib")
  [ -L "$lib" ] || fail "$name is not a link to the versioned library"
  dynamic=$(readelf -d "$lib")
  echo "$dynamic" | grep -q "Library soname: \[$name\.1\]" || fail "$name has no SONAME $name.1"
  if echo "$dynamic" | grep -E 'R(UN)?PATH' | grep -v '\[\$ORIGIN\]'; then fail "$name has a search path other than \$ORIGIN"; fi
done
grep -rl "$build" "$prefix" && fail "the installed files name the build folder"

# 1. CMake package.
cmake -S "$consumer" -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/cmake-build" >/dev/null
out_cmake=$("$work/cmake-build/consumer")
echo "$out_cmake"
# The libraries come from the moved prefix.
ldd "$work/cmake-build/consumer" | grep -E 'ZeroBond|notes_util' | grep -v "$prefix/lib" && fail "a library resolved outside the prefix"

# 2. pkg-config.
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
flags=$(pkg-config --cflags --libs notes-ZeroBond)
cc -o "$work/pc-consumer" "$consumer/consumer.c" $flags
out_pc=$(LD_LIBRARY_PATH=$prefix/lib "$work/pc-consumer")
[ "$out_cmake" = "$out_pc" ] || fail "the two consumers disagree"
grep -q '^price 932393\.' <<<"$out_cmake" || fail "unexpected price"
grep -q '^refused -108: a curve has too few points$' <<<"$out_cmake" || fail "unexpected refusal text"

# 3. The command-line pricer of the prefix finds the libraries beside it.
"$prefix/bin/notes-price" "$deal" >/dev/null || fail "notes-price of the prefix cannot price $deal"
"$prefix/bin/notes-price" --version

# 4. The Python package of the prefix finds the libraries and their catalogue two levels up.
out_py=$(PYTHONPATH=$prefix/lib/python PYTHONDONTWRITEBYTECODE=1 python3 -m notes price "$deal") \
  || fail "the installed Python package cannot price $deal"
grep -q '"price": 932393\.' <<<"$out_py" || fail "unexpected price from the installed Python package"
echo "installed, moved and consumed: ok"
