#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# debian_package.sh CPACK_CONFIG WORK VERSION SOURCE APP_ID: builds the Debian package with
# cpack -G DEB into WORK and checks its file list, its control fields and its dependencies.
set -euo pipefail
config=$1 work=$2 version=$3 source_dir=$4 app_id=$5
here=$(cd "$(dirname "$0")" && pwd)
failed=0
fail() { echo "FAIL: $*"; failed=1; }

rm -rf "$work"
if ! log=$("${CPACK:-cpack}" --config "$config" -G DEB -B "$work" 2>&1); then
    echo "FAIL: cpack -G DEB failed:"
    echo "$log"
    exit 1
fi
shopt -s nullglob
packages=("$work"/vorn_"$version"_*.deb)
[ ${#packages[@]} -eq 1 ] || { echo "FAIL: expected one vorn_${version}_*.deb in $work"; ls "$work"; exit 1; }
deb=${packages[0]}

# The package holds the installed tree under /usr, folders aside.
expected=$("$here/expected_tree.sh" "$source_dir" "$app_id" | sed 's|^|usr/|')
listing=$(dpkg-deb -c "$deb")
actual=$(awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' <<<"$listing" | LC_ALL=C sort)
if [ "$expected" != "$actual" ]; then
    fail "the package's files differ (- expected, + in the package):"
    diff -u <(echo "$expected") <(echo "$actual") | tail -n +3
fi
for program in vorn vornc; do
    grep -q "^-rwxr-xr-x .* \./usr/bin/$program\$" <<<"$listing" || fail "usr/bin/$program is not executable"
done

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vorn ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = math ] || fail "Section is '$(field Section)'"
grep -q '^.\+ <[^@ ]\+@[^@ ]\+>$' <<<"$(field Maintainer)" || fail "Maintainer is '$(field Maintainer)'"
[ "$(field Description | wc -l)" -ge 3 ] || fail "the Description has no long text"
# dpkg-shlibdeps found the libraries the programs link; the platform plugins are named by hand.
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    grep -q "\(^\|, \)$library\( (>= [^)]*)\)\?\(,\|$\)" <<<"$depends" || fail "Depends lacks $library: $depends"
done

# The manual pages name the package's folders under /usr.
unpacked="$work/unpacked"
dpkg-deb -x "$deb" "$unpacked"
sed 's/\\://g' "$unpacked/usr/share/man/man1/vornc.1" | grep -qF "/usr/share/doc/vorn/examples" || fail "vornc.1 does not name /usr/share/doc/vorn/examples"

exit $failed
