#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# build.sh DIR [cmake options...]: configures DIR once and builds it.
set -euo pipefail
dir=$1; shift
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -f "$root/$dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$root/$dir" -G Ninja "$@" >/dev/null
else
  cmake "$root/$dir" "$@" >/dev/null
fi
cmake --build "$root/$dir" --parallel "$(nproc)"
