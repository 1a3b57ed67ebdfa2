#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# check_exports.sh LIBVORN VORNC: the library's name, its exported symbols and their version
# nodes, and vornc's link to it.
set -eu
lib=$1
vornc=$2
fail() { echo "check_exports: $*" >&2; exit 1; }

readelf -d "$lib" | grep -q 'Library soname: \[libvorn.so.1\]' || fail "SONAME is not libvorn.so.1"
# Every defined dynamic symbol is in one of the two nodes (the node names themselves aside).
symbols=$(objdump -T "$lib" | grep -v '\*UND\*' | awk 'NF >= 6 && $NF !~ /^VORN_/')
stray=$(printf '%s\n' "$symbols" | awk 'NF >= 6 && $(NF-1) != "VORN_1" && $(NF-1) != "VORN_PRIVATE_1"')
[ -z "$stray" ] || fail "symbols outside the version nodes:
$stray"
public=$(printf '%s\n' "$symbols" | awk '$(NF-1) == "VORN_1" {print $NF}')
# The public node holds the C functions and vorn::api alone, and all of the C functions.
printf '%s\n' "$public" | grep -v -e '^vorn_' -e '^_ZN4vorn3api' -e '^_ZNK4vorn3api' -e '^_ZT[ISV]N4vorn3api' \
  && fail "VORN_1 holds more than the API"
for name in vorn_calculator_new vorn_compile vorn_expression_evaluate vorn_evaluate_bulk vorn_program_run \
            vorn_last_error vorn_function_at; do
  printf '%s\n' "$public" | grep -qx "$name" || fail "$name is not exported under VORN_1"
done
# The engine's classes are private, and nothing of the standard library leaks out.
private=$(printf '%s\n' "$symbols" | awk '$(NF-1) == "VORN_PRIVATE_1" {print $NF}')
printf '%s\n' "$private" | grep -q '^_ZN4vorn11Interpreter' || fail "the interpreter is not in VORN_PRIVATE_1"
printf '%s\n' "$symbols" | awk '{print $NF}' | grep -e '^_ZNSt' -e '^_ZSt' && fail "standard library symbols exported"

ldd "$vornc" | grep -q 'libvorn\.so\.1' || fail "vornc does not link libvorn.so.1"
if ldd "$vornc" | grep -E 'libQt|libX11|libxcb|libGL|libwayland'; then fail "vornc links a GUI library"; fi
echo "libvorn exports: $(printf '%s\n' "$public" | wc -l) in VORN_1, $(printf '%s\n' "$private" | wc -l) in VORN_PRIVATE_1"
