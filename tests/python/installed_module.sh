#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# installed_module.sh BUILD PREFIX EXAMPLE EXPECTED PYTHON: installs the Python module and the library
# (components python3-vorn and libvorn1) into PREFIX and runs the example with the installed module
# alone: it has to find libvorn.so.1 from its own folder and print what EXPECTED holds.
set -euo pipefail
build=$1 prefix=$2 example=$3 expected=$4 python=$5
rm -rf "$prefix"
for component in libvorn1 python3-vorn; do
  "${CMAKE:-cmake}" --install "$build" --prefix "$prefix" --component "$component" >/dev/null
done
modules=("$prefix"/lib/python3/dist-packages/vorn.*.so)
[ -f "${modules[0]}" ] || { echo "no module in $prefix/lib/python3/dist-packages" >&2; exit 1; }
# Nothing of the build tree: the module's own run path finds the library.
env -u LD_LIBRARY_PATH PYTHONPATH="$prefix/lib/python3/dist-packages" PYTHONNOUSERSITE=1 \
  "$python" -c 'import vorn, sys; sys.exit(0 if vorn.__file__.startswith(sys.argv[1]) else 1)' "$prefix"
env -u LD_LIBRARY_PATH PYTHONPATH="$prefix/lib/python3/dist-packages" PYTHONNOUSERSITE=1 \
  "$python" "$example" | diff -u "$expected" -
