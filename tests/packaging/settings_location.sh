#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# settings_location.sh PREFIX: the installed window, run in a prefix its user may write (root may
# write any), keeps its state in the user's XDG settings file and writes nothing beside the
# executable; --help names that file.
set -u
prefix=$1
failed=0
fail() { echo "FAIL: $*"; failed=1; }
suppressions=$(cd "$(dirname "$0")/../.." && pwd)/scripts/lsan.supp
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$suppressions:print_suppressions=0}
work=$(mktemp -d /tmp/vorn-settings.XXXXXX)
trap 'rm -rf "$work"' EXIT
home=$work/home config=$work/home/.config
mkdir -p "$home"
chmod u+w "$prefix/bin"
[ -w "$prefix/bin" ] || fail "$prefix/bin is not writable for $(id -un)"

run() { env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen "$@"; }
help=$(run "$prefix/bin/vorn" --help)
grep -qxF "  $config/vorn/vorn.ini" <<<"$help" || fail "--help does not name $config/vorn/vorn.ini: $help"
run VORN_TEST_CLOSE_AFTER_MS=300 ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="$LSAN_OPTIONS" \
    timeout 60 "$prefix/bin/vorn" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "the window ended with $status: $(grep '^vorn:' "$work/err")"
grep -q '^\[Window\]' "$config/vorn/vorn.ini" 2>/dev/null || fail "no window state in $config/vorn/vorn.ini"
beside=$(find "$prefix/bin" "$prefix/libexec" -newer "$home" -type f)
[ -z "$beside" ] && [ ! -e "$prefix/bin/vorn.ini" ] || fail "written beside the executable: $beside"
[ "$failed" -eq 0 ] && echo "$(id -un): the window's state is in $config/vorn/vorn.ini, nothing beside it"
exit $failed
