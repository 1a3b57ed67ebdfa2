#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# debian_package.sh CPACK_CONFIG WORK VERSION SOURCE APP_ID: builds the Debian packages with
# cpack -G DEB into WORK and checks their file lists, control fields and dependencies (vornc with
# no GUI library, vorn depending on it, python3-vorn on libvorn1 and python3), that lintian finds nothing to warn about, and that a
# second build gives the same bytes.
set -euo pipefail
config=$1 work=$2 version=$3 source_dir=$4 app_id=$5
here=$(cd "$(dirname "$0")" && pwd)
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# build FOLDER: the packages of one cpack run.
build() {
    rm -rf "$1"
    if ! log=$("${CPACK:-cpack}" --config "$config" -G DEB -B "$1" 2>&1); then
        echo "FAIL: cpack -G DEB failed:"
        echo "$log"
        exit 1
    fi
}
build "$work/first"
shopt -s nullglob
packages=(libvorn1 libvorn-dev vornc vorn)
# The Python module is built when pybind11 is there (VORN_PYTHON_MODULE names its file).
[ -n "${VORN_PYTHON_MODULE:-}" ] && packages+=(python3-vorn)
for package in "${packages[@]}"; do
    found=("$work/first/${package}_${version}"_*.deb)
    [ ${#found[@]} -eq 1 ] || { echo "FAIL: expected one ${package}_${version}_*.deb in $work/first"; ls "$work/first"; exit 1; }
done

for package in "${packages[@]}"; do
    deb=$(echo "$work/first/${package}_${version}"_*.deb)
    # The package holds its part of the installed tree under /usr, folders aside.
    expected=$("$here/expected_tree.sh" "$source_dir" "$app_id" "$package" | sed 's|^|usr/|')
    listing=$(dpkg-deb -c "$deb")
    actual=$(awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' <<<"$listing" | LC_ALL=C sort)
    if [ "$expected" != "$actual" ]; then
        fail "$package: the package's files differ (- expected, + in the package):"
        diff -u <(echo "$expected") <(echo "$actual") | tail -n +3
    fi
    case $package in
        vornc | vorn)
            grep -q "^-rwxr-xr-x .* \./usr/bin/$package\$" <<<"$listing" || fail "usr/bin/$package is not executable"
            ;;
    esac

    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = "$package" ] || fail "Package is '$(field Package)'"
    [ "$(field Version)" = "$version" ] || fail "$package: Version is '$(field Version)'"
    section=math
    case $package in libvorn1) section=libs ;; libvorn-dev) section=libdevel ;; python3-vorn) section=python ;; esac
    [ "$(field Section)" = $section ] || fail "$package: Section is '$(field Section)'"
    grep -q '^.\+ <[^@ ]\+@[^@ ]\+>$' <<<"$(field Maintainer)" || fail "$package: Maintainer is '$(field Maintainer)'"
    [ "$(field Description | wc -l)" -ge 3 ] || fail "$package: the Description has no long text"
    depends=$(field Depends)
    has() { grep -q "\(^\|, \)$1\( ([^)]*)\)\?\(,\|$\)" <<<"$depends"; }
    # dpkg-shlibdeps found the libraries the programs link; the platform plugins are named by hand.
    case $package in
        vornc)
            for library in libc6 libstdc++6 libvorn1; do has $library || fail "vornc: Depends lacks $library: $depends"; done
            if grep -Eq 'qt|libx|libgl|libegl|fontconfig|freetype' <<<"$depends"; then
                fail "vornc depends on GUI libraries: $depends"
            fi
            ;;
        vorn)
            for library in libc6 libstdc++6 libvorn1 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
                has $library || fail "vorn: Depends lacks $library: $depends"
            done
            grep -q "\(^\|, \)vornc (= $version)\(,\|$\)" <<<"$depends" || fail "vorn does not depend on vornc (= $version): $depends"
            ;;
        libvorn1)
            for library in libc6 libstdc++6; do has $library || fail "libvorn1: Depends lacks $library: $depends"; done
            dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./shlibs 2>/dev/null | grep -q '^libvorn 1 libvorn1' ||
                fail "libvorn1 has no shlibs entry for libvorn.so.1"
            ;;
        libvorn-dev)
            has libvorn1 || fail "libvorn-dev does not depend on libvorn1: $depends"
            ;;
        python3-vorn)
            for library in libc6 libstdc++6 libvorn1 python3 python3-numpy; do
                has $library || fail "python3-vorn: Depends lacks $library: $depends"
            done
            ;;
    esac
done

# The manual pages name the package's folders under /usr.
unpacked="$work/unpacked"
rm -rf "$unpacked"
dpkg-deb -x "$(echo "$work/first/vornc_${version}"_*.deb)" "$unpacked"
zcat "$unpacked/usr/share/man/man1/vornc.1.gz" | sed 's/\\://g' | grep -qF "/usr/share/vorn/examples" ||
    fail "vornc.1 does not name /usr/share/vorn/examples"

# lintian: no error and no warning. Its notes of kind I (information) are shown, not failed on;
# those the packages mean are explained in their overrides (packaging/lintian).
if command -v lintian >/dev/null; then
    report=$(lintian --tag-display-limit 0 --display-info "$work"/first/*.deb 2>&1 | grep -v '^running with root privileges') || true
    [ -n "$report" ] && echo "lintian says:" && echo "$report"
    if grep -q '^[EW]: ' <<<"$report"; then fail "lintian reports errors or warnings"; fi
else
    fail "lintian is not installed (scripts/ensure-deps.sh installs it)"
fi

# A second build gives the same bytes.
build "$work/second"
for package in "${packages[@]}"; do
    first=$(echo "$work/first/${package}_${version}"_*.deb) second=$(echo "$work/second/${package}_${version}"_*.deb)
    if ! cmp -s "$first" "$second"; then
        fail "$package: two builds differ: $(sha256sum "$first" "$second")"
    fi
    sha256sum "$first" | sed "s|$work/first/||"
done

exit $failed
