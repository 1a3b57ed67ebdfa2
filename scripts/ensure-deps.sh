#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ensure-deps.sh [run|test]: installs, with apt-get, whatever this machine lacks to build and start
# Vorn (run), or also to test it (test, the default): the test frameworks, the sanitizer and fuzz
# toolchain, the programs the benchmarks and tests compare with, and the packaging checkers.
# Quick when everything is there: it only asks dpkg.
set -euo pipefail

packages=(
  cmake g++ make ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-qpa-plugins qt6-l10n-tools qt6-tools-dev
  qt6-charts-dev qt6-svg-dev
  fonts-liberation2
  librsvg2-bin
  pybind11-dev python3-dev
)
if [ "${1:-test}" != run ]; then
  packages+=(
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    clang libclang-rt-14-dev
    libmuparser-dev lua5.4 luajit bc python3 parallel
    python3-numpy python3-simpleeval python3-asteval python3-numexpr openssh-server openssh-client iproute2
    xvfb xauth acl
    desktop-file-utils appstream shared-mime-info man-db groff-base dpkg-dev lintian
  )
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
