#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# expected_tree.sh SOURCE APP_ID [PACKAGE]: prints, sorted, every file an install puts under its
# prefix; with PACKAGE (libvorn1, libvorn-dev, python3-vorn, vornc or vorn), the files of that
# Debian package, relative to /usr. VORN_CONFIG (default relwithdebinfo) is the build type, lower
# case, which names one file of the CMake package; VORN_LIBDIR (default lib) the libraries' folder;
# VORN_PYTHON_MODULE the Python module's file name, empty when the build has no module.
set -euo pipefail
source_dir=$1 app_id=$2 package=${3:-}
vornc_files() {
    printf '%s\n' bin/vornc share/bash-completion/completions/vornc share/man/man1/vornc.1.gz \
        share/vorn/examples/README.md
    (cd "$source_dir/examples" && find . -maxdepth 1 -type f \( -name '*.kcp' -o -name '*.csv' \) -printf 'share/vorn/examples/%P\n')
}
lib=${VORN_LIBDIR:-lib}
libvorn1_files() {
    printf '%s\n' "$lib/libvorn.so.1" "$lib/libvorn.so.1.0.0"
}
libvorn_dev_files() {
    printf '%s\n' "$lib/libvorn.so" include/vorn/vorn.h include/vorn/vorn.hpp "$lib/pkgconfig/vorn.pc" \
        "$lib/cmake/Vorn/VornConfig.cmake" "$lib/cmake/Vorn/VornConfigVersion.cmake" "$lib/cmake/Vorn/VornTargets.cmake" \
        "$lib/cmake/Vorn/VornTargets-${VORN_CONFIG:-relwithdebinfo}.cmake"
}
python3_vorn_files() {
    if [ -n "${VORN_PYTHON_MODULE:-}" ]; then
        printf '%s\n' "lib/python3/dist-packages/$VORN_PYTHON_MODULE" share/doc/python3-vorn/libvorn-python.md
    fi
}
vorn_files() {
    printf '%s\n' bin/vorn libexec/vorn/vornc-chart \
        share/applications/vorn.desktop \
        share/vorn/Vorn.html \
        share/icons/hicolor/scalable/apps/vorn.svg \
        share/man/man1/vorn.1.gz \
        "share/metainfo/$app_id.metainfo.xml" \
        share/mime/packages/vorn.xml
    for size in 16 22 24 32 48 64 128 256; do
        echo "share/icons/hicolor/${size}x${size}/apps/vorn.png"
    done
}
{
    case $package in
        vornc | vorn | libvorn1)
            "${package}_files"
            printf '%s\n' "share/doc/$package/copyright" "share/doc/$package/changelog.gz" \
                "share/lintian/overrides/$package"
            ;;
        libvorn-dev | python3-vorn)
            "${package//-/_}_files"
            printf '%s\n' "share/doc/$package/copyright" "share/doc/$package/changelog.gz"
            ;;
        *)
            libvorn1_files
            libvorn_dev_files
            python3_vorn_files
            vornc_files
            vorn_files
            printf '%s\n' share/doc/vorn/CHANGELOG.md share/doc/vorn/LICENSE
            ;;
    esac
} | LC_ALL=C sort
