#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# parallel_hosts.sh VORNC [RECORDS]: records a second of the GNU parallel recipe over 1, 2 and 4
# hosts in network namespaces of this machine, beside --jobs 1 and --jobs 0 on it (default 10^6
# records; medians of 3 runs). Needs what tests/vornc/parallel_hosts.sh needs (root, sshd).
here=$(dirname "$(readlink -f "$0")")
VORN_MEASURE=${2:-1000000} exec "$here/../../tests/vornc/parallel_hosts.sh" "$1"
