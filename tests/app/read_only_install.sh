#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The shipped window installed where its user cannot write: it keeps its state in
# $XDG_CONFIG_HOME/vorn/vorn.ini (making the folder), never shows an error box at exit, and reports
# a beside-the-executable file it cannot write with one line on stderr. A writable folder changes
# nothing: only a file already there (a portable copy) is used beside the executable.
#   read_only_install.sh VORN
# The window runs offscreen as a process of its own, in a copied install layout (prefix/bin/vorn),
# and closes itself through its normal close (VORN_TEST_CLOSE_AFTER_MS). Root writes into any
# folder whatever its mode, so as root the window runs as the user nobody (setpriv, from
# util-linux); no mount is needed. An error box would keep the window open: the timeout shows it.
set -u
# In the sanitizer build the window's leak check ignores what ./test tells it to (fontconfig's
# configuration, kept for the life of the process), also when the test runs on its own.
suppressions=$(cd "$(dirname "$0")/../.." && pwd)/scripts/lsan.supp
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$suppressions:print_suppressions=0}
vorn=$1
work=$(mktemp -d /tmp/vorn-read-only.XXXXXX)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
# state_file_ok FILE: the window's section as a first start writes it, with CR LF line ends (the
# first window's place and size follow the screen, so only their form is known here).
state_file_ok() {
    [ -f "$1" ] || return 1
    [ "$(grep -c $'\r$' "$1")" -eq 6 ] || return 1
    [ "$(tr -d '\r' <"$1" | sed -E 's/^(Left|Top|Width|Height)=-?[0-9]+$/\1=N/')" = \
        $'[Window]\nState=0\nLeft=N\nTop=N\nWidth=N\nHeight=N' ]
}

# layout NAME: a fresh prefix with the window in bin and a home of the user's own.
layout() {
    case_dir=$work/$1
    mkdir -p "$case_dir/prefix/bin" "$case_dir/home"
    cp "$vorn" "$case_dir/prefix/bin/vorn"
    bin=$case_dir/prefix/bin
    config=$case_dir/home/.config   # not there yet: the window makes it
    [ ${#as_user[@]} -gt 0 ] && chown -R nobody:nogroup "$case_dir/home"
}

# run_window: starts the window, lets it close itself and waits; sets status and err.
run_window() {
    env -i PATH="$PATH" HOME="$case_dir/home" XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen \
        VORN_TEST_CLOSE_AFTER_MS=300 \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
        "${as_user[@]}" timeout 60 "$bin/vorn" >"$case_dir/out" 2>"$case_dir/err"
    status=$?
    # Qt's own notes on the headless platform aside, what the window itself said.
    err=$(grep '^vorn:' "$case_dir/err")
    [ "$status" -eq 124 ] && fail "$1: the window did not close (an error box?)"
    [ "$status" -ne 0 ] && [ "$status" -ne 124 ] && fail "$1: exit status $status: $err"
}

# 1. A read-only bin folder: the state goes to the user's settings folder, made at the first save.
layout read-only
chmod 555 "$bin"
run_window "read-only bin"
if ! state_file_ok "$config/vorn/vorn.ini"; then
    fail "read-only bin: $config/vorn/vorn.ini holds: $(od -c "$config/vorn/vorn.ini" 2>&1 | head -5)"
fi
[ -e "$bin/vorn.ini" ] && fail "read-only bin: a vorn.ini beside the executable"
[ -z "$err" ] || fail "read-only bin: stderr says: $err"
help=$(env -i PATH="$PATH" HOME="$case_dir/home" XDG_CONFIG_HOME="$config" "${as_user[@]}" "$bin/vorn" --help)
grep -qxF "  $config/vorn/vorn.ini" <<<"$help" || fail "read-only bin: --help does not name the file: $help"

# 2. A state file beside the executable that the user may not write: it is still the one used
# (a portable copy's), and the failed write is one line on stderr, with no error box.
layout read-only-file
printf '[Window]\r\nState=0\r\nLeft=5\r\n' >"$bin/vorn.ini"
chmod 444 "$bin/vorn.ini"
chmod 555 "$bin"
run_window "read-only file beside"
[ "$err" = "vorn: Unable to write to $bin/vorn.ini" ] || fail "read-only file beside: stderr is: $err"
[ -e "$config/vorn/vorn.ini" ] && fail "read-only file beside: a state file in the settings folder too"

# 3. A folder the user may write: still the user's settings folder; only a file already there
# (case 2, a portable copy) or the build tree keeps the state beside the executable.
layout writable
[ ${#as_user[@]} -gt 0 ] && chown nobody:nogroup "$bin"
run_window "writable bin"
state_file_ok "$config/vorn/vorn.ini" ||
    fail "writable bin: no state file in the settings folder"
[ -e "$bin/vorn.ini" ] && fail "writable bin: a vorn.ini beside the executable"
[ -z "$err" ] || fail "writable bin: stderr says: $err"

# 4. The XDG rules: a relative XDG_CONFIG_HOME is ignored, and without HOME the home comes from
# the password database.
user_home=$(getent passwd "$("${as_user[@]}" id -u)" | cut -d: -f6)
help=$(env -i PATH="$PATH" HOME="$case_dir/home" XDG_CONFIG_HOME=relative "${as_user[@]}" "$bin/vorn" --help)
grep -qxF "  $case_dir/home/.config/vorn/vorn.ini" <<<"$help" || fail "relative XDG_CONFIG_HOME: --help says: $help"
help=$(env -i PATH="$PATH" "${as_user[@]}" "$bin/vorn" --help)
grep -qxF "  $user_home/.config/vorn/vorn.ini" <<<"$help" || fail "no HOME: --help says: $help"

[ "$failures" -eq 0 ] && echo "the state file lands where the user may write it, with no error box"
exit $((failures > 0))
