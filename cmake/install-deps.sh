#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Usage: cmake/install-deps.sh [extra packages...]
set -euo pipefail
packages=(cmake make g++ binutils libgtest-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev libfmt-dev libmpfr-dev
  python3 python3-pytest python3-matplotlib pkg-config "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
