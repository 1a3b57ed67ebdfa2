#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The shipped window's command line: --help and --version answer without a display, a wrong
# command line is refused with exit status 2 before any window opens.
#   command_line.sh VORN VERSION
set -u
# In the sanitizer build the window's leak check ignores what ./test tells it to (fontconfig's
# configuration, kept for the life of the process), also when the test runs on its own.
suppressions=$(cd "$(dirname "$0")/../.." && pwd)/scripts/lsan.supp
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$suppressions:print_suppressions=0}
vorn=$1
version=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# No display of any kind: a window could not start here, a text can.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)

out=$("${no_display[@]}" timeout 20 "$vorn" --version 2>&1); status=$?
[ "$status" -eq 0 ] && [ "$out" = "vorn $version" ] || fail "--version: status $status: $out"

out=$("${no_display[@]}" XDG_CONFIG_HOME=/nonexistent/config timeout 20 "$vorn" -h 2>&1); status=$?
[ "$status" -eq 0 ] || fail "-h: status $status: $out"
grep -q '^Usage: vorn \[FILE\]$' <<<"$out" || fail "-h: no usage line: $out"
grep -qF '$XDG_CONFIG_HOME/vorn/vorn.ini' <<<"$out" || fail "-h: does not say where the state file may be"
# Here the build folder is writable, so the file is the one beside the executable.
grep -qxF "  $vorn.ini" <<<"$out" || fail "-h: does not name $vorn.ini: $out"

# Refusals: the message, a pointer to --help, status 2 (the headless platform, as there is no display).
refused() {
    local expected=$1; shift
    out=$(QT_QPA_PLATFORM=offscreen timeout 20 "$vorn" "$@" 2>&1 >/dev/null | grep '^vorn:\|^Try ')
    [ "$out" = "$expected"$'\n'"Try 'vorn --help'." ] || fail "$*: stderr: $out"
}
refused "vorn: unknown option '--bogus'" --bogus
refused "vorn: only one FILE can be opened, not 2" a.kcp b.csv
# An option's escape sequence reaches the terminal escaped, as vornc writes it.
refused "vorn: unknown option '--bogus\\x1B]0;title\\x07'" $'--bogus\e]0;title\a'
for args in "--bogus" "a.kcp b.csv"; do
    # shellcheck disable=SC2086
    QT_QPA_PLATFORM=offscreen timeout 20 "$vorn" $args >/dev/null 2>&1
    status=$?
    [ "$status" -eq 2 ] || fail "$args: exit status $status, not 2"
done

[ "$failures" -eq 0 ] && echo "help, version and refusals as documented"
exit $((failures > 0))
