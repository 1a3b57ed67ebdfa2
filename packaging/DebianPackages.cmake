# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages, cpack -G DEB in the build folder: libvorn1 and libvorn-dev (the library and
# its development files), python3-vorn (the Python module), vornc (the console runner, its manual,
# completion and the examples; no GUI library) and, with the window, vorn (the window, the help,
# the desktop files and vornc-chart for vornc --chart), which depends on vornc. Each has its
# copyright file and change log in /usr/share/doc/PACKAGE. The same sources give the same bytes:
# every time stamp is SOURCE_DATE_EPOCH, by default noon UTC of the version's day in CHANGELOG.md.
include(${CMAKE_CURRENT_LIST_DIR}/DebianChangelog.cmake)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})

# libvorn1 (the shared library) and libvorn-dev (what a program builds against) come first: the
# programs depend on libvorn1. A further package (python3-vorn, say) is one more name in this list,
# a component of that name in its install() calls, a file packaging/lintian/NAME when lintian
# needs one explained, and its CPACK_DEBIAN_<NAME>_* fields below.
set(vorn_packages libvorn1 libvorn-dev vornc)
if(TARGET vorn_python)
  list(APPEND vorn_packages python3-vorn)
endif()
if(TARGET vorn)
  list(APPEND vorn_packages vorn)
endif()

# The maintainer is the maker when the build names an address; otherwise the one who runs cpack,
# from DEBFULLNAME and DEBEMAIL (CPackProjectConfig.cmake), never a made-up address.
set(vorn_maintainer "")
if(VORN_MAKER_EMAIL)
  set(vorn_maintainer "${VORN_AUTHOR_NAME} <${VORN_MAKER_EMAIL}>")
endif()
if(VORN_RELEASE_DATE MATCHES "^[0-9]+-[0-9]+-[0-9]+$")
  vorn_days_since_epoch(${VORN_RELEASE_DATE} release_day)
  math(EXPR VORN_SOURCE_DATE_EPOCH "${release_day} * 86400 + 12 * 3600")
  string(SUBSTRING ${VORN_RELEASE_DATE} 0 4 VORN_COPYRIGHT_YEARS)
else()
  set(VORN_SOURCE_DATE_EPOCH "")
  string(TIMESTAMP VORN_COPYRIGHT_YEARS "%Y" UTC)
endif()
set(VORN_COPYRIGHT_UPSTREAM "")
if(VORN_MAKER_EMAIL)
  string(APPEND VORN_COPYRIGHT_UPSTREAM "Upstream-Contact: ${vorn_maintainer}\n")
endif()
if(VORN_MAKER_WEB)
  string(APPEND VORN_COPYRIGHT_UPSTREAM "Source: ${VORN_MAKER_WEB}\n")
endif()

set(debian ${CMAKE_CURRENT_BINARY_DIR}/debian)
foreach(package IN LISTS vorn_packages)
  set(folder ${debian}/${package})
  file(MAKE_DIRECTORY ${folder})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${folder}/copyright @ONLY)
  # Only in the package: an install from the sources has LICENSE and CHANGELOG.md instead. The
  # change log, signed by the maintainer, is written by PackagePreparation.cmake.
  install(FILES ${folder}/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}
          COMPONENT ${package} EXCLUDE_FROM_ALL)
  # What lintian notes and the package does on purpose, each with its reason.
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/lintian/${package})
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian/${package} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
            COMPONENT ${package} EXCLUDE_FROM_ALL)
  endif()
endforeach()

set(CPACK_PACKAGE_NAME vorn)
set(CPACK_PACKAGE_VENDOR "${VORN_AUTHOR_NAME}")
# No CPACK_PACKAGE_DESCRIPTION_SUMMARY: each package's synopsis is the first line of its description.
set(CPACK_PACKAGE_HOMEPAGE_URL "${VORN_MAKER_WEB}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${vorn_maintainer}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${vorn_packages})
set(CPACK_COMPONENTS_GROUPING IGNORE)

# One quoted text each: CMake would take the semicolons of a text in several pieces for list separators.
set(CPACK_DEBIAN_VORNC_PACKAGE_NAME vornc)
set(CPACK_COMPONENT_VORNC_DESCRIPTION "\
console runner of the Vorn programmable calculator
vornc runs the line programs of Vorn, a programmable calculator, from
scripts and terminals: one expression, a program with its INPUT from
standard input, or a program over every record of a CSV table, also over
every core. Every expression goes through Vorn's own expression engine in
extended precision. It needs no graphical libraries; vornc --chart draws
its chart with the vorn package.")
set(CPACK_DEBIAN_VORNC_PACKAGE_SUGGESTS "vorn")
set(CPACK_DEBIAN_VORNC_PACKAGE_DEPENDS "libvorn1 (= ${PROJECT_VERSION})")

set(CPACK_DEBIAN_LIBVORN1_PACKAGE_NAME libvorn1)
set(CPACK_DEBIAN_LIBVORN1_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_LIBVORN1_DESCRIPTION "\
expression engine and line programs of the Vorn calculator
libvorn is the calculator of Vorn, a programmable calculator, as a shared
library: named variables, expressions compiled once and evaluated with every
step in extended precision, the exact error classes of the engine, a bulk
evaluation over columns of values on several threads, and Vorn's line
programs with a host for INPUT, PRINT, GET and SET. This package holds the
library that Vorn's programs and others link.")
# The shlibs file names this package for libvorn.so.1, so programs built against it depend on it
# (only libvorn1 holds a shared library); the trigger has ldconfig run once dpkg is done.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_LIBVORN1_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/libvorn1/triggers)

set(CPACK_DEBIAN_LIBVORN-DEV_PACKAGE_NAME libvorn-dev)
set(CPACK_DEBIAN_LIBVORN-DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_LIBVORN-DEV_PACKAGE_DEPENDS "libvorn1 (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_LIBVORN-DEV_PACKAGE_SHLIBDEPS OFF)
set(CPACK_COMPONENT_LIBVORN-DEV_DESCRIPTION "\
development files of libvorn, the Vorn calculator library
libvorn is the calculator of Vorn, a programmable calculator, as a shared
library for C and C++. This package holds the headers <vorn/vorn.h> (C) and
<vorn/vorn.hpp> (C++), the link to the library, a pkg-config file (vorn) and
the CMake package Vorn with its target Vorn::vorn.")

# The module is built for one Python version (its file name says which), so the package asks for it.
set(CPACK_DEBIAN_PYTHON3-VORN_PACKAGE_NAME python3-vorn)
set(CPACK_DEBIAN_PYTHON3-VORN_PACKAGE_SECTION python)
math(EXPR python_next_minor "${VORN_PYTHON_VERSION_MINOR} + 1")
set(CPACK_DEBIAN_PYTHON3-VORN_PACKAGE_DEPENDS
    "libvorn1 (= ${PROJECT_VERSION}), python3 (>= ${VORN_PYTHON_VERSION_MAJOR}.${VORN_PYTHON_VERSION_MINOR}~), python3 (<< ${VORN_PYTHON_VERSION_MAJOR}.${python_next_minor}), python3-numpy")
set(CPACK_COMPONENT_PYTHON3-VORN_DESCRIPTION "\
Python module of the Vorn calculator
The module vorn gives Python programs the calculator of Vorn, a programmable
calculator: expressions compiled once and evaluated with every step in
extended precision, over variables or over columns of values (NumPy arrays
too) without a Python loop, the engine's errors as Python exceptions with
its messages, and Vorn's line programs with a record and INPUT answers.")

set(CPACK_DEBIAN_VORN_PACKAGE_NAME vorn)
set(CPACK_COMPONENT_VORN_DESCRIPTION "\
programmable calculator with a record table
Vorn is a programmable calculator. You write short line programs (assignments,
input and print, labels and jumps, conditions and loops) and run them; every
expression goes through Vorn's own expression engine in extended precision.
The window has a program editor, a record table read from CSV files, a
record editor and charts; the console runner vornc (package vornc) runs the
same programs from scripts.")
# The libraries come from dpkg-shlibdeps; Qt's platform plugins are loaded at run time, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps runs in each package's tree; libvorn.so.1, which the programs link, lies in the
# tree of libvorn1 beside it (their Depends name that package by hand).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "../libvorn1/usr/${CMAKE_INSTALL_LIBDIR}")
set(CPACK_DEBIAN_VORN_PACKAGE_DEPENDS "vornc (= ${PROJECT_VERSION}), libvorn1 (= ${PROJECT_VERSION}), qt6-qpa-plugins")
# The window's fonts fall back to these metric-compatible ones; Qt's own translations give the
# standard dialogs' buttons in the language the window's texts are shown in.
set(CPACK_DEBIAN_VORN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-translations-l10n")

# Once the packages' trees are installed, the programs are stripped as Debian strips them, without
# the .comment and .note sections, and each package gets its change log; SOURCE_DATE_EPOCH is set
# while cpack runs unless given.
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackagePreparation.cmake)
set(VORN_CPACK_STRIP "${CMAKE_STRIP}")
set(VORN_CPACK_PACKAGES "${vorn_packages}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackProjectConfig.cmake)
set(CPACK_GENERATOR DEB)
include(CPack)
