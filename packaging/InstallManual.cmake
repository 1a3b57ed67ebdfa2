# SPDX-License-Identifier: GPL-3.0-or-later
# Run at install time by vorn_install_manual: writes a manual page with the installed folders
# filled in, compressed with gzip when there is one (without a name or time, so the same page
# gives the same bytes). In: VORN_MANUAL_SOURCE, VORN_MANUAL_DIR and VORN_DATA_SUBDIR (the last
# two relative to the prefix), VORN_MANUAL_NAME, VORN_GZIP.
set(VORN_DATA_DIR "${CMAKE_INSTALL_PREFIX}/${VORN_DATA_SUBDIR}")
# A long folder may break after any slash rather than run past the right margin.
string(REPLACE "/" "/\\:" VORN_DATA_DIR "${VORN_DATA_DIR}")
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${VORN_MANUAL_DIR}")
set(installed "${folder}/${VORN_MANUAL_NAME}")
file(REMOVE "${installed}" "${installed}.gz")
configure_file("${VORN_MANUAL_SOURCE}" "${installed}")
if(VORN_GZIP)
  execute_process(COMMAND "${VORN_GZIP}" -9 -n -f "${installed}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${installed} failed")
  endif()
  string(APPEND installed ".gz")
endif()
message(STATUS "Installing: ${installed}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${installed}")
