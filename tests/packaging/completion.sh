#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# completion.sh PREFIX: the installed bash completion offers vornc's options and, for each, the
# files or values it takes; and every option vornc's --help names is completed and in its manual.
set -uo pipefail
prefix=$1
failed=0
fail() { echo "FAIL: $*"; failed=1; }
export LC_ALL=C

# shellcheck source=/dev/null
source "$prefix/share/bash-completion/completions/vornc" || { echo "FAIL: the completion does not load"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir sub
touch prog.kcp other.KCP table.csv data.CSV notes.txt

# complete WORD...: the words as bash splits the line (with '=' a word of its own), the last one
# being completed; prints the answers sorted on one line.
complete() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _vornc
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}

check() {
    local expected=$1
    shift
    local actual
    actual=$(complete "$@")
    [ "$actual" = "$expected" ] || fail "completing '$*': got '$actual', expected '$expected'"
}

check "--table"                         vornc --ta
check "--decimal-separator"             vornc --var X=1 --dec
check "--record --row"                  vornc --r
check "other.KCP prog.kcp sub"          vornc ""
check "other.KCP prog.kcp sub"          vornc --table t.csv ""
check "data.CSV sub table.csv"          vornc --table ""
check "table.csv"                       vornc --record t
check "data.CSV sub table.csv"          vornc --table = ""
check "table.csv"                       vornc --table = t
check "--table=table.csv"               vornc --table=t
check "data.CSV notes.txt other.KCP prog.kcp sub table.csv" vornc --output ""
check "notes.txt"                       vornc --output = n
check ""                                vornc --eval ""
check ""                                vornc --row ""
check ", ."                             vornc --decimal-separator ""
check "0"                               vornc --jobs 0
check "data.CSV sub table.csv"          vornc --table t.csv --keep-going --failed ""
check "--keep-going"                    vornc --table t.csv --ke
check "other.KCP prog.kcp sub"          vornc --eval "X" --var X = 1 ""
# "--" and "-" list the options, as a start of every one of them.
all_options="-- --chart --check --decimal-separator --eval --failed --help --jobs --keep-going --output --part --quiet --record --row --table --trace --trace-limit --var --version --warnings"
check "$all_options"                    vornc --
check "$all_options -h"                 vornc -
# After "--" everything is a program file, also what looks like an option.
check ""                                vornc -- --ta
check "prog.kcp"                        vornc -- p

# Every option of the built runner's usage is completed and documented.
help=$("$prefix/bin/vornc" --help 2>&1)
manual=$(MANWIDTH=200 man -l "$prefix/share/man/man1/vornc.1.gz" 2>/dev/null)
# (GNU parallel's own options in the usage's example and the '--opt' of its form are not vornc's.)
options=$(grep -v -e '^ *parallel ' -e "'--opt" <<<"$help" | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "vornc --help names no option"
for option in $options; do
    [ "$(complete vornc "$option")" = "$option" ] || fail "$option is not completed"
    grep -Eq -- "^ *(-[a-zA-Z], )?$option\b" <<<"$manual" || fail "$option has no entry in vornc.1"
done

exit $failed
