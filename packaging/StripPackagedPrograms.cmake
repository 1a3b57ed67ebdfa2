# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack once the packages' trees are installed: strips every ELF file as Debian does
# (symbols, and the compiler's .comment and .note sections, which a package does not need).
# In: VORN_CPACK_STRIP, from CPackProjectConfig.cmake.
file(GLOB_RECURSE files LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS files)
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46" AND VORN_CPACK_STRIP)
    execute_process(COMMAND "${VORN_CPACK_STRIP}" --remove-section=.comment --remove-section=.note "${file}"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "strip ${file} failed")
    endif()
  endif()
endforeach()
