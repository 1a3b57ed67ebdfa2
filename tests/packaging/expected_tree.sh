#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# expected_tree.sh SOURCE APP_ID: prints, sorted, every file an install puts under its prefix.
set -euo pipefail
source_dir=$1 app_id=$2
{
    printf '%s\n' bin/vorn bin/vornc \
        share/applications/vorn.desktop \
        share/bash-completion/completions/vornc \
        share/doc/vorn/CHANGELOG.md share/doc/vorn/LICENSE share/doc/vorn/Vorn.html \
        share/doc/vorn/examples/README.md \
        share/icons/hicolor/scalable/apps/vorn.svg \
        share/man/man1/vorn.1 share/man/man1/vornc.1 \
        "share/metainfo/$app_id.metainfo.xml" \
        share/mime/packages/vorn.xml
    for size in 16 22 24 32 48 64 128 256; do
        echo "share/icons/hicolor/${size}x${size}/apps/vorn.png"
    done
    (cd "$source_dir/examples" && find . -maxdepth 1 -type f \( -name '*.kcp' -o -name '*.csv' \) -printf 'share/doc/vorn/examples/%P\n')
} | LC_ALL=C sort
