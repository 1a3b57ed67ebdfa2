#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Faults met by the shipped vornc, run as a process with the fault set up around it:
#   fault_cases.sh VORNC CASE
# Each case checks the exit code, the message on stderr, and that every file of the user's folder
# other than the one the case writes is byte for byte as before (type, mode, link target, bytes).
# When the tests run as root, the permission cases run vornc as the unprivileged user "nobody".
set -u
vornc=$1 case=$2
cases=$(cd "$(dirname "$0")" && pwd)/table_cases

root=$(mktemp -d /tmp/vornc-faults.XXXXXX)
chmod 755 "$root"
files=$root/files      # the user's folder
capture=$root/capture  # what the case captured: stdout, stderr, a FIFO's reader
mkdir "$files" "$capture"
chmod 777 "$files" "$capture"
helpers=()
cleanup() {
    for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null; done
    chmod -R u+rwX "$root" 2>/dev/null
    rm -rf "$root"
}
trap cleanup EXIT
cd "$files" || exit 1

failed=0
fail() { echo "FAIL: $*"; failed=1; }

# One line per entry of the folder, every entry but the named ones.
snapshot() {
    local entry skip name
    find . -mindepth 1 | LC_ALL=C sort | while read -r entry; do
        name=${entry#./}
        skip=0
        for excluded in "$@"; do [ "$name" = "$excluded" ] && skip=1; done
        [ $skip = 1 ] && continue
        printf '%s %s ' "$name" "$(stat -c '%F %a' "$entry")"
        if [ -L "$entry" ]; then readlink "$entry"
        elif [ -f "$entry" ]; then sha256sum <"$entry" | cut -d' ' -f1
        else echo; fi
    done
}
remember() { before=$(snapshot "$@"); }
expect_unchanged() {
    local after
    after=$(snapshot "$@")
    [ "$before" = "$after" ] || fail "files changed:"$'\n'"$(diff <(echo "$before") <(echo "$after"))"
}

# vornc ARGS... with stdin from $input (default /dev/null); sets $status, stdout and stderr land in
# $capture/out and $capture/err. $as_user runs it as nobody, $limit is a ulimit command.
input=/dev/null
as_user=""
limit=":"
run() {
    # SIGXFSZ at its default action, whatever the test runner passed on: vornc must set it itself.
    local prefix=(perl -e '$SIG{XFSZ} = "DEFAULT"; exec @ARGV or die')
    [ -n "$as_user" ] && prefix+=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    ( eval "$limit" && exec "${prefix[@]}" "$vornc" "$@" ) <"$input" >"$capture/out" 2>"$capture/err"
    status=$?
}
expect_status() { [ "$status" = "$1" ] || fail "exit code $status, expected $1"; }
expect_stderr() {
    local actual
    actual=$(cat "$capture/err")
    [ "$actual" = "$1" ] || fail "stderr:"$'\n'"$actual"$'\n'"expected:"$'\n'"$1"
}
# The last line of stderr: PRINT lines may stand before it.
expect_last_stderr_line() {
    local actual
    actual=$(tail -n 1 "$capture/err")
    [ "$actual" = "$1" ] || fail "stderr ends:"$'\n'"$actual"$'\n'"expected:"$'\n'"$1"
}
same_bytes() { cmp -s "$1" "$2" || fail "$1 does not hold the bytes of $2"; }

# The user's folder: a table, its program, and a previous output; vornc must run as nobody too.
cp "$cases/prices.csv" prices.csv
cp "$cases/total.kcp" total.kcp
cp "$cases/previous.csv" previous.csv
printf 'label top\r\ninc n\r\nprint n\r\ngoto top\r\n' >prints_forever.kcp
printf 'w input Enter the width\r\nprint w\r\n' >ask.kcp
chmod 644 ./*

# Starts a reader of the FIFO (its bytes go to $capture/read) in the background; it gives up after
# 20 seconds, when the FIFO was taken away from under it.
read_fifo() {
    timeout 20 cat "$1" >"$capture/read" &
    helpers+=($!)
}
wait_helpers() { for pid in "${helpers[@]}"; do wait "$pid" 2>/dev/null; done; helpers=(); }

need_nobody() {
    if [ "$(id -u)" = 0 ]; then
        as_user=1
        cp "$vornc" "$root/vornc" && chmod 755 "$root/vornc" && vornc=$root/vornc
    fi
}

# 10^7 program lines in bounded time and disk space: 80 MB.
long_program() { yes 'x := 1' | head -n 10000000 | sed 's/$/\r/' >"$1"; }

interrupt_after() {  # SIGNAL SECONDS ARGS...: like run, the signal sent after SECONDS
    local signal=$1 seconds=$2
    shift 2
    # --foreground: the signal goes to vornc once, as Ctrl+C on a terminal sends it.
    ( exec timeout --foreground --preserve-status -s "$signal" -k 10 "$seconds" "$vornc" "$@" ) <"$input" >"$capture/out" 2>"$capture/err"
    status=$?
}

case $case in
output_into_fifo)
    mkfifo out.csv
    remember
    read_fifo out.csv
    run --table prices.csv --output out.csv total.kcp
    wait_helpers
    expect_status 0
    expect_stderr ""
    same_bytes "$capture/read" "$cases/prices_totals.csv"
    expect_unchanged ;;
output_through_link_to_file)
    cp previous.csv real.csv
    ln -s real.csv out.csv
    remember real.csv
    run --table prices.csv --output out.csv total.kcp
    expect_status 0
    same_bytes real.csv "$cases/prices_totals.csv"
    expect_unchanged real.csv ;;
output_through_link_to_fifo)
    mkfifo pipe
    ln -s pipe out.csv
    remember
    read_fifo out.csv
    run --table prices.csv --output out.csv total.kcp
    wait_helpers
    expect_status 0
    same_bytes "$capture/read" "$cases/prices_totals.csv"
    expect_unchanged ;;
output_to_dev_stdout)
    # /dev/stdout leads to a pipe that no path names: the table goes into it, after the PRINT lines.
    remember
    timeout -k 5 30 "$vornc" --table prices.csv --output /dev/stdout total.kcp 2>"$capture/err" </dev/null \
        | cat >"$capture/read"
    status=${PIPESTATUS[0]}
    expect_status 0
    expect_stderr ""
    cat "$cases/prints.err" "$cases/prices_totals.csv" >"$capture/expected"
    same_bytes "$capture/read" "$capture/expected"
    expect_unchanged ;;
output_folder)
    mkdir out.csv
    remember
    run --table prices.csv --output out.csv total.kcp
    expect_status 2
    expect_stderr 'vornc: Cannot create file "out.csv". Is a directory'
    expect_unchanged ;;
output_read_only_file)
    need_nobody
    cp previous.csv out.csv
    chmod 444 out.csv
    remember
    run --table prices.csv --output out.csv total.kcp
    expect_status 2
    expect_stderr 'vornc: Cannot create file "out.csv". Permission denied'
    expect_unchanged ;;
output_read_only_folder)
    need_nobody
    mkdir locked
    cp previous.csv locked/out.csv
    chmod 644 locked/out.csv
    chmod 555 locked
    remember
    run --table prices.csv --output locked/out.csv total.kcp
    expect_status 2
    expect_stderr 'vornc: Cannot create file "locked/out.csv". Permission denied'
    expect_unchanged ;;
output_beyond_file_size_limit)
    # A table of some 40 KB against a limit of 8 KB.
    { printf 'item,price,count,total,seq\r\n'; for i in $(seq 2000); do printf 'thing %d,1.5,4,"",""\r\n' "$i"; done; } >big.csv
    cp previous.csv out.csv
    remember
    limit="ulimit -f 8"
    run --table big.csv --output out.csv total.kcp
    expect_status 2
    expect_stderr 'vornc: Cannot write file "out.csv". File too large'
    expect_unchanged ;;
stdout_beyond_file_size_limit)
    { printf 'item,price,count,total,seq\r\n'; for i in $(seq 2000); do printf 'thing %d,1.5,4,"",""\r\n' "$i"; done; } >big.csv
    remember
    limit="ulimit -f 8"
    run --table big.csv total.kcp
    expect_status 2
    expect_last_stderr_line 'vornc: write error: File too large'
    expect_unchanged ;;
output_into_dev_full)
    remember
    device_before=$(stat -c '%F %t:%T' /dev/full)
    run --table prices.csv --output /dev/full total.kcp
    expect_status 2
    expect_stderr 'vornc: Cannot write file "/dev/full". No space left on device'
    [ "$(stat -c '%F %t:%T' /dev/full)" = "$device_before" ] || fail "/dev/full is no longer the device"
    expect_unchanged ;;
print_into_dev_full)
    remember
    ( exec timeout -k 5 20 "$vornc" prints_forever.kcp ) >/dev/full 2>"$capture/err" </dev/null
    status=$?
    expect_status 2
    expect_stderr $'status: ready\nvornc: write error: No space left on device'
    expect_unchanged ;;
eval_into_dev_full)
    ( exec "$vornc" --eval '1+1' ) >/dev/full 2>"$capture/err"
    status=$?
    expect_status 2
    expect_stderr 'vornc: write error: No space left on device' ;;
table_into_dev_full)
    remember
    ( exec "$vornc" --table prices.csv total.kcp ) >/dev/full 2>"$capture/err"
    status=$?
    expect_status 2
    expect_last_stderr_line 'vornc: write error: No space left on device'
    expect_unchanged ;;
closed_pipe)
    # head leaves after one line; vornc must end quietly, as SIGPIPE ends a writer.
    timeout -k 5 30 "$vornc" prints_forever.kcp 2>"$capture/err" </dev/null | head -1 >"$capture/out"
    status=${PIPESTATUS[0]}
    [ "$(cat "$capture/out")" = 1 ] || fail "head read '$(cat "$capture/out")'"
    expect_status 141
    expect_stderr "" ;;
memory_limit)
    if [ "${VORN_SANITIZED:-0}" = 1 ]; then echo "an address-space limit and the sanitizer do not mix: skipped"; exit 0; fi
    long_program long.kcp
    remember
    limit="ulimit -v 500000"
    run long.kcp
    expect_status 2
    expect_stderr 'vornc: out of memory'
    expect_unchanged ;;
interrupt_run)
    printf 'label top\r\ninc n\r\ngoto top\r\n' >endless.kcp
    interrupt_after INT 1 endless.kcp
    expect_status 130
    expect_stderr 'status: ready' ;;
terminate_run)
    printf 'label top\r\ninc n\r\ngoto top\r\n' >endless.kcp
    interrupt_after TERM 1 endless.kcp
    expect_status 143
    expect_stderr 'status: ready' ;;
terminate_table)
    printf 'label top\r\ninc n\r\ngoto top\r\n' >endless.kcp
    cp previous.csv out.csv
    remember
    interrupt_after TERM 1 --table prices.csv --output out.csv endless.kcp
    expect_status 143
    expect_stderr 'row 1: stopped'
    expect_unchanged ;;
interrupt_input_from_silent_fifo)
    # A writer that holds the FIFO open and never writes: the read waits for ever without Ctrl+C.
    mkfifo in.fifo
    sleep 60 >in.fifo &
    helpers+=($!)
    input=in.fifo
    started=$SECONDS
    interrupt_after INT 1 ask.kcp
    expect_status 130
    expect_stderr 'status: ready'
    [ $((SECONDS - started)) -lt 8 ] || fail "the run went on after Ctrl+C" ;;
interrupt_input_without_line_end)
    # /dev/zero never ends a line; the read stays in bounded memory and stops at Ctrl+C.
    input=/dev/zero
    started=$SECONDS
    interrupt_after INT 1 ask.kcp
    expect_status 130
    expect_stderr 'status: ready'
    [ $((SECONDS - started)) -lt 8 ] || fail "the run went on after Ctrl+C" ;;
longest_answer)
    # 255 characters fill the input box: the longest answer taken.
    printf '%0255d\n' 5 >answer
    input=answer
    run ask.kcp
    expect_status 0
    expect_stderr 'status: ready'
    [ "$(cat "$capture/out")" = 5 ] || fail "printed $(cat "$capture/out")" ;;
answer_too_long)
    printf '%0256d\n' 5 >answer
    input=answer
    run ask.kcp
    expect_status 1
    expect_stderr 'ask.kcp:1: Input Error
status: Input Error' ;;
answer_without_end)
    # A megabyte without a line end, then the end of input.
    head -c 1000000 /dev/zero | tr '\0' '7' >answer
    input=answer
    run ask.kcp
    expect_status 1
    expect_stderr 'ask.kcp:1: Input Error
status: Input Error' ;;
*)
    echo "no such case: $case"
    exit 2 ;;
esac
exit $failed
