# SPDX-License-Identifier: GPL-3.0-or-later
# Run at install time by vorn_install_manual: writes a manual page with the installed folders
# filled in. In: VORN_MANUAL_SOURCE, VORN_MANUAL_DIR and VORN_DOC_SUBDIR (the last two relative to
# the prefix), VORN_MANUAL_NAME.
set(VORN_DOC_DIR "${CMAKE_INSTALL_PREFIX}/${VORN_DOC_SUBDIR}")
# A long folder may break after any slash rather than run past the right margin.
string(REPLACE "/" "/\\:" VORN_DOC_DIR "${VORN_DOC_DIR}")
set(installed "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${VORN_MANUAL_DIR}/${VORN_MANUAL_NAME}")
message(STATUS "Installing: ${installed}")
configure_file("${VORN_MANUAL_SOURCE}" "${installed}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${installed}")
