# SPDX-License-Identifier: GPL-3.0-or-later
# Run at install time: the examples' README with the commands an installation has (vornc on the
# PATH, the examples in their installed folder) in place of the build tree's. In:
# VORN_EXAMPLES_README, VORN_EXAMPLES_SUBDIR (relative to the prefix).
file(READ "${VORN_EXAMPLES_README}" text)
set(examples "${CMAKE_INSTALL_PREFIX}/${VORN_EXAMPLES_SUBDIR}")
string(REPLACE "build/tools/vornc/vornc" "vornc" text "${text}")
string(REPLACE "build/src/app/vorn" "vorn" text "${text}")
string(REPLACE " examples/" " ${examples}/" text "${text}")
set(installed "$ENV{DESTDIR}${examples}/README.md")
message(STATUS "Installing: ${installed}")
file(WRITE "${installed}" "${text}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${installed}")
