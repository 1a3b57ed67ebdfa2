# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack once the packages' trees are installed: strips every ELF file as Debian does
# (symbols, and the compiler's .comment and .note sections, which a package does not need), and
# writes each package's change log from CHANGELOG.md, signed by its maintainer. In, from
# CPackProjectConfig.cmake: VORN_CPACK_STRIP, VORN_CPACK_PACKAGES, VORN_CHANGELOG, VORN_GZIP,
# VORN_PACKAGING_DIR.
file(GLOB_RECURSE files LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS files)
  if(IS_SYMLINK "${file}")
    continue()  # libvorn.so, whose library lies in another package's tree
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46" AND VORN_CPACK_STRIP)
    execute_process(COMMAND "${VORN_CPACK_STRIP}" --remove-section=.comment --remove-section=.note "${file}"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "strip ${file} failed")
    endif()
  endif()
endforeach()

include("${VORN_PACKAGING_DIR}/DebianChangelog.cmake")
foreach(package IN LISTS VORN_CPACK_PACKAGES)
  set(folder "${CPACK_TEMPORARY_DIRECTORY}/${package}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/${package}")
  file(MAKE_DIRECTORY "${folder}")
  vorn_debian_changelog("${VORN_CHANGELOG}" ${package} "${CPACK_DEBIAN_PACKAGE_MAINTAINER}" "${folder}/changelog")
  execute_process(COMMAND "${VORN_GZIP}" -9 -n -f "${folder}/changelog" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${folder}/changelog failed")
  endif()
endforeach()
