#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# consumers.sh BUILD EXAMPLES WORK: installs libvorn1 and libvorn-dev from the build tree into a
# prefix under WORK, builds the C and the C++ example of EXAMPLES against it with pkg-config and
# with find_package(Vorn), runs the four programs and compares their output with the expected.
set -eu
build=$1
examples=$2
work=$3
cmake=${CMAKE:-cmake}
cc=${CC:-cc}
cxx=${CXX:-c++}
fail() { echo "consumers: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
for component in libvorn1 libvorn-dev; do
  "$cmake" --install "$build" --prefix "$prefix" --component "$component" >/dev/null
done
# Only the library's files are in the two components (and the packages' copyright and lintian notes).
if find "$prefix" -type f | grep -v -e '/libvorn\.so' -e '/include/vorn/' -e '/cmake/Vorn/' -e '/pkgconfig/vorn\.pc$' \
     -e '/share/doc/libvorn' -e '/share/lintian/overrides/libvorn'; then
  fail "files beside the library's in its components"
fi

pcdir=$(dirname "$(find "$prefix" -name vorn.pc)")
libdir=$(dirname "$(find "$prefix" -name libvorn.so.1)")
export PKG_CONFIG_PATH=$pcdir
flags=$(pkg-config --cflags --libs vorn) || fail "pkg-config does not know vorn"
# shellcheck disable=SC2086
"$cc" -std=c11 -Wall -Wextra -Wpedantic -Werror "$examples/loan.c" $flags -o "$work/loan-c-pc"
# shellcheck disable=SC2086
"$cxx" -std=c++20 -Wall -Wextra -Wpedantic -Werror "$examples/loan.cpp" $flags -o "$work/loan-pc"

"$cmake" -S "$examples" -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_CXX_COMPILER="$cxx" >"$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; fail "configure with find_package(Vorn) failed"; }
"$cmake" --build "$work/cmake-build" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "build against Vorn::vorn failed"; }

check() {
  program=$1
  expected=$2
  LD_LIBRARY_PATH=$libdir "$program" >"$work/out" 2>&1 || { cat "$work/out"; fail "$program failed"; }
  diff -u "$expected" "$work/out" || fail "$program printed otherwise"
}
check "$work/loan-c-pc" "$examples/loan-c.expected"
check "$work/loan-pc" "$examples/loan.expected"
# Built by CMake, the programs find the library by their run path.
"$work/cmake-build/loan-c" | diff -u "$examples/loan-c.expected" - || fail "CMake's loan-c printed otherwise"
"$work/cmake-build/loan" | diff -u "$examples/loan.expected" - || fail "CMake's loan printed otherwise"
echo "consumers: C and C++, pkg-config and CMake, built and run"
