#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file names its licence in one SPDX line: the first line, or the second after a "#!" line.
#   license_headers.sh SOURCE_DIR
set -u
cd "$1" || exit 2
tag='SPDX-License-Identifier: GPL-3.0-or-later'
missing=0
while IFS= read -r -d '' file; do
    if ! head -n 2 "$file" | grep -qF "$tag"; then
        echo "no licence line: $file"
        missing=$((missing + 1))
    fi
done < <(find src tools tests bench fuzz cmake scripts packaging .ci CMakeLists.txt run test \
             \( -path '*/corpus' -o -path '*/*_corpus' -o -name 'table_cases' -o -name 'programs' \
                -o -name 'trace_cases' \) -prune -o -type f \
             \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' -o -name 'CMakeLists.txt' -o -name '*.cmake' \
                -o -name '*.sh' -o -name '*.py' -o -name run -o -name test \) -print0)
[ "$missing" -eq 0 ] || { echo "$missing file(s) without the licence line"; exit 1; }
