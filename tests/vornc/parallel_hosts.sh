#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's GNU parallel recipe over several hosts, without a network: each host is a network
# namespace of this machine with sshd on its own private address, reached from a client namespace
# over a veth pair of its own; all of it (namespaces, keys, sshd's configuration and host key) is
# made here, in a temporary folder, and removed at the end. The shared file system stands for the
# shared folder that holds vornc and the program.
#  - the table spread over the hosts joins into the table one process gives, byte for byte;
#  - a host killed in the middle makes the run fail loudly, and the recipe keeps no output.
# (GNU parallel's --retries is no way out with --header: a retried --pipepart share gets no input,
# and a --pipe share with --retries the header line twice, as of parallel 20221122.)
# Needs root, ip netns, sshd, ssh and GNU parallel; skips itself (exit 77) without them.
#   parallel_hosts.sh VORNC
# With VORN_MEASURE=RECORDS it prints the records a second for 1, 2 and 4 hosts and for --jobs 0
# on one machine (median of VORN_MEASURE_RUNS, default 3) instead.
set -u
vornc=$(readlink -f "$1")
hosts=4
skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" = 0 ] || skip "network namespaces need root"
command -v ip >/dev/null || skip "ip (iproute2) is not installed"
sshd=$(command -v sshd || echo /usr/sbin/sshd)
[ -x "$sshd" ] || skip "sshd (openssh-server) is not installed"
command -v ssh >/dev/null && command -v ssh-keygen >/dev/null || skip "ssh (openssh-client) is not installed"
command -v parallel >/dev/null || skip "GNU parallel is not installed"

work=$(mktemp -d)
prefix="vornkg$$"
namespaces=()
made_run_sshd=0
cleanup() {
    local ns pid
    for ns in "${namespaces[@]}"; do
        # Every process left in a namespace made here was started by this test (its sshd and sessions).
        for pid in $(ip netns pids "$ns" 2>/dev/null); do kill -9 "$pid" 2>/dev/null; done
        ip netns del "$ns" 2>/dev/null
    done
    [ "$made_run_sshd" = 1 ] && rmdir /run/sshd 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
failed=0
cd "$work" || exit 1
export HOME=$work  # GNU parallel's and ssh's own files stay here
export LC_ALL=C

client="$prefix-c"
ip netns add "$client" 2>/dev/null || skip "cannot make a network namespace"
namespaces+=("$client")
ip -n "$client" link set lo up
# sshd wants its privilege separation folder; made here only when missing, and removed after.
if [ ! -d /run/sshd ]; then mkdir -p /run/sshd && made_run_sshd=1; fi

ssh-keygen -q -t ed25519 -N '' -f "$work/client_key" || skip "ssh-keygen cannot make a key"
ssh-keygen -q -t ed25519 -N '' -f "$work/host_key" || skip "ssh-keygen cannot make a key"
cp "$work/client_key.pub" "$work/authorized_keys"
chmod 600 "$work/authorized_keys"
port=2222
cat >"$work/ssh_config" <<CONF
Host *
    Port $port
    User root
    IdentityFile $work/client_key
    IdentitiesOnly yes
    UserKnownHostsFile /dev/null
    StrictHostKeyChecking no
    LogLevel ERROR
    BatchMode yes
    ConnectTimeout 5
    ServerAliveInterval 2
    ServerAliveCountMax 3
CONF
address() { echo "10.213.$1.2"; }
start_host() {  # N: namespace N, linked to the client namespace, sshd on its address
    local n=$1 ns="$prefix-h$1"
    ip netns add "$ns" || return 1
    namespaces+=("$ns")
    ip -n "$ns" link set lo up
    # Made inside the client namespace, its peer moved into the host's: nothing on this machine's own.
    local cside="c$n" hside="h$n"
    ip -n "$client" link add "$cside" type veth peer name "$hside" netns "$ns" || return 1
    ip -n "$client" addr add "10.213.$n.1/30" dev "$cside"
    ip -n "$ns" addr add "$(address "$n")/30" dev "$hside"
    ip -n "$client" link set "$cside" up
    ip -n "$ns" link set "$hside" up
    cat >"$work/sshd_config.$n" <<CONF
ListenAddress $(address "$n")
Port $port
HostKey $work/host_key
AuthorizedKeysFile $work/authorized_keys
PidFile $work/sshd.$n.pid
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
PrintMotd no
MaxStartups 100
MaxSessions 100
CONF
    ip netns exec "$ns" "$sshd" -D -f "$work/sshd_config.$n" -E "$work/sshd.$n.log" 2>/dev/null &
    disown
}
for ((n = 1; n <= hosts; n++)); do start_host "$n" || skip "cannot link a namespace to another (veth)"; done

in_client() { ip netns exec "$client" "$@"; }
remote() { in_client ssh -F "$work/ssh_config" "$@"; }
# Every host answers and finds vornc (bounded: 50 tries of 0.1 s each).
for ((n = 1; n <= hosts; n++)); do
    ok=0
    for ((try = 0; try < 50; try++)); do
        if remote "$(address "$n")" "$vornc" --version >/dev/null 2>&1; then ok=1; break; fi
        sleep 0.1
    done
    [ "$ok" = 1 ] || { cat "$work/sshd.$n.log" 2>/dev/null; skip "sshd in namespace $n does not answer"; }
done

# A table of RECORDS records, and a program of some work for each.
generate() {
    awk -v n="$1" 'BEGIN {
        printf "id,a,b,kind,result\r\n"
        for (i = 1; i <= n; i++)
            printf "r%d,%s,%d,%s,\r\n", i, (i * 7) % 1000 / 4, i % 13 + 5, (i % 3 ? "plain" : "odd")
    }'
}
printf '%s\r\n' 'v get a' 'w get b' 's := 0' 'k := 0' 'repeat' 'inc k' 's := s+v/k' 'until k >= w' \
    'r := s' 'r set result' >prog.kcp

slf() {  # HOSTS: the sshlogin file of the first HOSTS hosts, one job at a time on each
    : >"$work/hosts"
    for ((n = 1; n <= $1; n++)); do echo "1/$(address "$n")" >>"$work/hosts"; done
}
# The recipe: OUT.csv.part renamed to OUT.csv only when every share ended well.
recipe() {  # OUT
    local out=$1
    in_client parallel --will-cite --ssh "ssh -F $work/ssh_config" --pipepart -a data.csv --block -4 --header 1 \
        --keep-order --slf "$work/hosts" --halt now,fail=1 \
        "$vornc" --quiet --table - --output - --part '{#}' "$work/prog.kcp" >"$out.part" 2>"$out.err" &&
        mv "$out.part" "$out"
}

if [ -n "${VORN_MEASURE:-}" ]; then
    generate "$VORN_MEASURE" >data.csv
    runs=${VORN_MEASURE_RUNS:-3}
    median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
    rate() {  # LABEL COMMAND...: records a second, the median of RUNS runs
        local label=$1; shift
        local times=()
        for ((r = 0; r < runs; r++)); do
            local start end
            start=$(date +%s.%N)
            "$@" || { echo "$label: the run failed"; return 1; }
            end=$(date +%s.%N)
            times+=("$(echo "$end - $start" | bc -l)")
        done
        local t
        t=$(printf '%s\n' "${times[@]}" | median)
        printf '%-28s %8.3f s  %10.0f records/s\n' "$label" "$t" "$(echo "$VORN_MEASURE / $t" | bc -l)"
    }
    rate "--jobs 1, one process" "$vornc" --quiet --table data.csv --output one.csv prog.kcp
    rate "--jobs 0, one machine" "$vornc" --quiet --jobs 0 --table data.csv --output all.csv prog.kcp
    for h in 1 2 4; do
        slf "$h"
        rate "parallel over $h host(s)" recipe "spread$h.csv"
        cmp -s one.csv "spread$h.csv" || echo "  (over $h host(s) the table differs)"
    done
    exit 0
fi

generate 60000 >data.csv
"$vornc" --quiet --table data.csv --output ref.csv prog.kcp || { echo "the reference run failed"; exit 1; }

# Spread over 1, 2 and 4 hosts, the joined table is the one process's.
for h in 1 2 4; do
    slf "$h"
    if recipe "spread$h.csv"; then
        cmp -s ref.csv "spread$h.csv" || { echo "over $h host(s): the joined table differs"; failed=1; }
    else
        echo "over $h host(s): the recipe failed"; cat "spread$h.csv.err"; failed=1
    fi
done

# A host killed in the middle, in a table long enough that every host runs several shares: host 2
# (its sshd and every session in it) as soon as the run's first session reaches any host (a host's
# namespace then holds more than its listening sshd), while the first share of every host is still
# under way, so host 2 has a share that cannot end well.
generate 400000 >data.csv
slf 4
recipe killed.csv &
run=$!
ns="$prefix-h2"
seen=0
for ((try = 0; try < 2000 && !seen; try++)); do  # a few seconds, however loaded the machine
    for ((n = 1; n <= hosts; n++)); do
        [ "$(ip netns pids "$prefix-h$n" | wc -l)" -gt 1 ] && seen=1
    done
    ((seen)) || sleep 0.01
done
kill -0 "$run" 2>/dev/null || { echo "a killed host: the run was over before a host could be killed"; failed=1; }
for pid in $(ip netns pids "$ns"); do kill -9 "$pid" 2>/dev/null; done
# The run ends by itself; at most 60 s.
for ((waited = 0; waited < 600; waited++)); do
    kill -0 "$run" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$run" 2>/dev/null; then echo "a killed host: the run did not end"; failed=1; kill -9 "$run"; fi
wait "$run"
code=$?
((seen)) || { echo "a killed host: no session ever reached a host"; failed=1; }
[ "$code" != 0 ] || { echo "a killed host: the recipe ended well"; failed=1; }
[ ! -e killed.csv ] || { echo "a killed host: the recipe kept its output"; failed=1; }
grep -q 'This job failed' killed.csv.err || { echo "a killed host: parallel did not say so"; cat killed.csv.err; failed=1; }
exit $failed
