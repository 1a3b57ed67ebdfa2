#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# install_tree.sh BUILD PREFIX SOURCE APP_ID: installs the build into PREFIX as a user would
# (cmake --install --prefix) and checks the tree: every file in its place and nothing else, the
# programs run from there, and the icons have their sizes.
set -euo pipefail
build=$1 prefix=$2 source_dir=$3 app_id=$4
here=$(cd "$(dirname "$0")" && pwd)
failed=0
fail() { echo "FAIL: $*"; failed=1; }

rm -rf "$prefix"
"${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >/dev/null

expected=$("$here/expected_tree.sh" "$source_dir" "$app_id")
actual=$(cd "$prefix" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)
if [ "$expected" != "$actual" ]; then
    fail "the installed tree differs (- expected, + installed):"
    diff -u <(echo "$expected") <(echo "$actual") | tail -n +3
fi

for program in bin/vorn bin/vornc libexec/vorn/vornc-chart; do
    [ -x "$prefix/$program" ] || fail "$program is not executable"
done

# A PNG keeps its width and height as big-endian numbers from byte 16.
for size in 16 22 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/vorn.png"
    [ -f "$png" ] || continue
    read -r width height < <(od -An -j16 -N8 --endian=big -tu4 "$png")
    [ "$width x $height" = "$size x $size" ] || fail "$png is $width x $height"
done

# The installed runner runs an installed example.
examples="$prefix/share/vorn/examples"
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
if "$prefix/bin/vornc" "$examples/primes.kcp" >"$out" 2>"$err" </dev/null; then
    grep -qx '47' "$out" || fail "primes.kcp printed no 47: $(head -c 200 "$out")"
    [ "$(tail -n 1 "$err")" = "status: ready" ] || fail "primes.kcp ended: $(tail -n 1 "$err")"
else
    fail "the installed vornc failed on primes.kcp: $(cat "$err")"
fi

# The manual pages name the folders of this install, not those of the build (their slashes
# carry break points, \:, for long folders).
names() { zcat "$prefix/share/man/man1/$1.gz" | sed 's/\\://g' | grep -qF "$2"; }
names vornc.1 "$examples" || fail "vornc.1 does not name $examples"
names vorn.1 "$prefix/share/vorn/Vorn.html" || fail "vorn.1 does not name the installed help"
# So does the examples' README, with the commands on the PATH.
readme="$examples/README.md"
grep -qF "    vornc $examples/primes.kcp" "$readme" || fail "the examples' README does not run vornc $examples/primes.kcp"
tree='build/tools/\|build/src/\| examples/'
grep -q "$tree" "$readme" && fail "the examples' README names the build tree: $(grep "$tree" "$readme")"

# The installed --chart finds its drawing program in libexec/vorn.
if "$prefix/bin/vornc" --chart "$out.png" "$examples/primes.kcp" >/dev/null 2>"$err" </dev/null; then
    [ "$(head -c 4 "$out.png" | od -An -c | tr -d ' ')" = "211PNG" ] || fail "--chart wrote no PNG"
else
    fail "the installed vornc --chart failed: $(cat "$err")"
fi
rm -f "$out.png"

# vornc starts as a small tool does: no GUI library among those it loads.
gui=$(ldd "$prefix/bin/vornc" | grep -Ei 'libqt|libx11|libxcb|libgl|libegl|libwayland|libfontconfig|libfreetype' || true)
[ -z "$gui" ] || fail "vornc loads GUI libraries: $gui"

exit $failed
