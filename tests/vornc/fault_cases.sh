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
printf 'print 1\r\nprint 4\r\nprint 9\r\n' >squares.kcp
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

# The tests make device nodes of their own (never a system device): a node like /dev/full or
# /dev/null in the case's folder. Gives false, with the reason, where nodes cannot be made or used.
make_device() {  # NAME MAJOR MINOR
    if [ "$(id -u)" != 0 ]; then echo "device nodes need root: skipped"; return 1; fi
    mknod "$1" c "$2" "$3" 2>/dev/null || { echo "mknod is refused here: skipped"; return 1; }
    chmod 666 "$1"
    : >"$1" 2>/dev/null || { echo "device nodes cannot be opened here: skipped"; return 1; }
}
skip_unless_root() {
    [ "$(id -u)" = 0 ] && return 0
    echo "$1 needs root: skipped"
    exit 0
}
# One line for what a file is besides its bytes: inode, links, owner, group, mode.
identity() { stat -c '%i %h %U %G %a' "$1"; }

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
output_with_hard_link)
    # Both names lead to one file; the save must reach both.
    cp previous.csv out.csv
    ln out.csv other.csv
    remember out.csv other.csv
    run --table prices.csv --output out.csv total.kcp
    expect_status 0
    same_bytes out.csv "$cases/prices_totals.csv"
    same_bytes other.csv "$cases/prices_totals.csv"
    [ "$(stat -c %i out.csv)" = "$(stat -c %i other.csv)" ] || fail "the hard link was broken"
    expect_unchanged out.csv other.csv ;;
output_owned_by_another_user)
    # Root saves a file of nobody's, mode 640, with an access list and an attribute of its own.
    skip_unless_root "saving another user's file"
    cp previous.csv out.csv
    chown nobody:nogroup out.csv
    chmod 640 out.csv
    extras=0
    if command -v setfacl >/dev/null && setfacl -m u:daemon:r out.csv 2>/dev/null; then extras=1; fi
    python3 -c 'import os,sys; os.setxattr(sys.argv[1], "user.vorn", b"kept")' out.csv 2>/dev/null && extras=$((extras + 2))
    identity_before=$(stat -c '%U %G %a' out.csv)
    acl_before=$( [ $((extras & 1)) = 1 ] && getfacl -c out.csv 2>/dev/null)
    remember out.csv
    run --table prices.csv --output out.csv total.kcp
    expect_status 0
    same_bytes out.csv "$cases/prices_totals.csv"
    [ "$(stat -c '%U %G %a' out.csv)" = "$identity_before" ] || fail "owner, group or mode changed: $(stat -c '%U %G %a' out.csv)"
    if [ $((extras & 1)) = 1 ]; then
        [ "$(getfacl -c out.csv 2>/dev/null)" = "$acl_before" ] || fail "the access list changed: $(getfacl -c out.csv)"
    else echo "no access lists here: that part skipped"; fi
    if [ $((extras & 2)) = 2 ]; then
        [ "$(python3 -c 'import os,sys; print(os.getxattr(sys.argv[1], "user.vorn").decode())' out.csv 2>&1)" = kept ] \
            || fail "the extended attribute was lost"
    else echo "no user attributes here: that part skipped"; fi
    expect_unchanged out.csv ;;
output_in_folder_with_default_acl)
    # A folder whose default access list lets another user read new files: the saved file keeps
    # its own list, which has no such entry.
    command -v setfacl >/dev/null || { echo "no setfacl: skipped"; exit 0; }
    mkdir shared
    cp previous.csv shared/out.csv
    chmod 600 shared/out.csv
    setfacl -d -m u:daemon:rwx shared 2>/dev/null || { echo "no access lists here: skipped"; exit 0; }
    acl_before=$(getfacl -c shared/out.csv 2>/dev/null)
    run --table prices.csv --output shared/out.csv total.kcp
    expect_status 0
    same_bytes shared/out.csv "$cases/prices_totals.csv"
    [ "$(getfacl -c shared/out.csv 2>/dev/null)" = "$acl_before" ] || fail "the access list changed: $(getfacl -c shared/out.csv)"
    [ "$(stat -c %a shared/out.csv)" = 600 ] || fail "mode now $(stat -c %a shared/out.csv)" ;;
output_writable_in_read_only_folder)
    # A file the user may write in a folder the user may not: saved in place.
    skip_unless_root "a folder the user may not write"
    need_nobody
    mkdir locked
    cp previous.csv locked/out.csv
    chmod 666 locked/out.csv
    chmod 555 locked
    identity_before=$(identity locked/out.csv)
    remember locked/out.csv
    run --table prices.csv --output locked/out.csv total.kcp
    expect_status 0
    expect_stderr ""
    same_bytes locked/out.csv "$cases/prices_totals.csv"
    [ "$(identity locked/out.csv)" = "$identity_before" ] || fail "the file changed: $(identity locked/out.csv)"
    expect_unchanged locked/out.csv ;;
output_writable_in_sticky_folder)
    # A sticky folder (as /tmp) and root's file that anyone may write: the file stays root's.
    skip_unless_root "another user's file in a sticky folder"
    need_nobody
    mkdir shared
    chmod 1777 shared
    cp previous.csv shared/out.csv
    chmod 666 shared/out.csv
    identity_before=$(identity shared/out.csv)
    remember shared/out.csv
    run --table prices.csv --output shared/out.csv total.kcp
    expect_status 0
    same_bytes shared/out.csv "$cases/prices_totals.csv"
    [ "$(identity shared/out.csv)" = "$identity_before" ] || fail "the file changed: $(identity shared/out.csv)"
    expect_unchanged shared/out.csv ;;
read_only_folder_beyond_file_size_limit)
    # In place too a failing write is a failure, found before the file is touched.
    skip_unless_root "a folder the user may not write"
    need_nobody
    { printf 'item,price,count,total,seq\r\n'; for i in $(seq 2000); do printf 'thing %d,1.5,4,"",""\r\n' "$i"; done; } >big.csv
    mkdir locked
    cp previous.csv locked/out.csv
    chmod 666 locked/out.csv
    chmod 555 locked
    remember
    limit="ulimit -f 8"
    run --table big.csv --output locked/out.csv total.kcp
    expect_status 2
    expect_stderr 'vornc: Cannot write file "locked/out.csv". File too large'
    expect_unchanged ;;
chart_into_fifo)
    mkfifo out.png
    remember
    read_fifo out.png
    run --chart out.png squares.kcp
    wait_helpers
    expect_status 0
    [ "$(head -c 8 "$capture/read" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "the FIFO's reader got no PNG"
    expect_unchanged ;;
chart_through_link_to_device)
    # A link to a device like /dev/null: written into, the node stays; one like /dev/full: its error.
    make_device null 1 3 || exit 0
    make_device full 1 7 || exit 0
    ln -s null out.svg
    ln -s full full.png
    remember
    run --chart out.svg squares.kcp
    expect_status 0
    run --chart full.png squares.kcp
    expect_status 2
    grep -q '^vornc: cannot write the chart full.png: No space left on device$' "$capture/err" \
        || fail "stderr: $(cat "$capture/err")"
    expect_unchanged ;;
interrupt_blocked_stdout)
    # Ctrl+C while stdout waits for a reader that is not reading yet: the run stops, exit 130, and
    # every line printed reaches the reader.
    mkfifo out.fifo
    ( exec 3<out.fifo; sleep 3; cat <&3 >"$capture/read" ) &
    helpers+=($!)
    ( exec timeout --foreground --preserve-status -s INT -k 10 1 "$vornc" prints_forever.kcp ) \
        </dev/null >out.fifo 2>"$capture/err"
    status=$?
    wait_helpers
    expect_status 130
    expect_stderr 'status: ready'
    lines=$(wc -l <"$capture/read")
    [ "$lines" -gt 0 ] || fail "nothing was delivered"
    seq "$lines" | cmp -s - "$capture/read" || fail "the delivered lines are not 1 to $lines" ;;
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
long_sum_line)
    # One line of 4 million terms is refused in a pass over it, in a few bytes per character.
    if [ "${VORN_SANITIZED:-0}" = 1 ]; then echo "an address-space limit and the sanitizer do not mix: skipped"; exit 0; fi
    { printf 'x := '; yes 1 | head -n 4000000 | paste -sd+ | tr -d '\n'; printf '\r\nprint x\r\n'; } >sum.kcp
    limit="ulimit -v 250000"
    run sum.kcp
    expect_status 3
    expect_stderr 'sum.kcp:1: Syntax Error: "1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1..." at column 6 does not compile: Expression contains too many nestings
status: ready' ;;
statement_out_of_memory)
    # No memory to compile a statement is no memory, not the statement's failure.
    if [ "${VORN_SANITIZED:-0}" = 1 ]; then echo "an address-space limit and the sanitizer do not mix: skipped"; exit 0; fi
    # Sums and differences of a variable: the grouping's tables for 4 million terms need far more.
    { printf 'a := 1\r\nx := '; yes a+a | head -n 2000000 | paste -sd- | tr -d '\n'; printf '\r\nprint x\r\n'; } >terms.kcp
    remember
    limit="ulimit -v 250000"
    run terms.kcp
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
