#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The shipped window saves its state file beside the executable and keeps what that file is: both
# names of a file with a second hard link see the new state; another user's file keeps its owner,
# group and mode; a file the user may write in a folder the user may not is saved in place.
#   state_file_kept.sh VORN
# The window runs offscreen as a process of its own and closes itself through its normal close
# (VORN_TEST_CLOSE_AFTER_MS). The permission cases need root (to run the window as nobody, with
# setpriv from util-linux) and are skipped without it.
set -u
suppressions=$(cd "$(dirname "$0")/../.." && pwd)/scripts/lsan.supp
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$suppressions:print_suppressions=0}
vorn=$1
work=$(mktemp -d /tmp/vorn-state-kept.XXXXXX)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
old=$'[Window]\r\nState=0\r\nLeft=5\r\n'

# layout NAME: a fresh folder with the window and an old state file beside it (its place is kept,
# the rest of the state added).
layout() {
    bin=$work/$1
    mkdir -p "$bin/home"
    cp "$vorn" "$bin/vorn"
    printf '%s' "$old" >"$bin/vorn.ini"
}
# run_window NAME [as nobody]: starts the window, lets it close itself; sets err.
run_window() {
    local as_user=()
    [ "${2:-}" = nobody ] && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    env -i PATH="$PATH" HOME="$bin/home" XDG_CONFIG_HOME="$bin/home/.config" QT_QPA_PLATFORM=offscreen \
        VORN_TEST_CLOSE_AFTER_MS=300 \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
        "${as_user[@]}" timeout 60 "$bin/vorn" >"$bin/out" 2>"$bin/err"
    local status=$?
    err=$(grep '^vorn:' "$bin/err")
    [ "$status" -eq 0 ] || fail "$1: exit status $status: $err"
    [ -z "$err" ] || fail "$1: stderr says: $err"
}
# the window's section: its place and size follow the screen, so only their form is known
holds_state() {
    [ "$(grep -c $'\r$' "$1")" -eq 6 ] &&
        [ "$(tr -d '\r' <"$1" | sed -E 's/^(Left|Top|Width|Height)=-?[0-9]+$/\1=N/')" = \
            $'[Window]\nState=0\nLeft=N\nTop=N\nWidth=N\nHeight=N' ] ||
        fail "$2: $1 holds: $(od -c "$1" | head -3)"
}

# 1. A second hard link to the state file.
layout linked
ln "$bin/vorn.ini" "$work/linked-copy.ini"
run_window "hard link"
holds_state "$bin/vorn.ini" "hard link"
holds_state "$work/linked-copy.ini" "hard link"
[ "$(stat -c %i "$bin/vorn.ini")" = "$(stat -c %i "$work/linked-copy.ini")" ] || fail "hard link: the link was broken"

if [ "$(id -u)" -ne 0 ]; then
    echo "the owner and folder cases need root: skipped"
else
    # 2. Root saves a state file of nobody's, mode 640.
    layout owned
    chown nobody:nogroup "$bin/vorn.ini"
    chmod 640 "$bin/vorn.ini"
    run_window "another user's file"
    holds_state "$bin/vorn.ini" "another user's file"
    [ "$(stat -c '%U %G %a' "$bin/vorn.ini")" = "nobody nogroup 640" ] ||
        fail "another user's file: now $(stat -c '%U %G %a' "$bin/vorn.ini")"

    # 3. nobody's window in a folder nobody may not write, with a state file nobody may.
    layout locked
    chmod 755 "$bin/vorn"
    chmod 666 "$bin/vorn.ini"
    chown nobody:nogroup "$bin/home"
    chmod 555 "$bin"
    inode=$(stat -c %i "$bin/vorn.ini")
    run_window "read-only folder" nobody
    holds_state "$bin/vorn.ini" "read-only folder"
    [ "$(stat -c '%i %U' "$bin/vorn.ini")" = "$inode root" ] || fail "read-only folder: the file was replaced"
    [ -e "$bin/home/.config/vorn/vorn.ini" ] && fail "read-only folder: a state file in the settings folder too"
fi

[ "$failures" -eq 0 ] && echo "the state file is saved and stays what it was"
exit $((failures > 0))
