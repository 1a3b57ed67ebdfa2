# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening a distribution builds its packages with: the C library's fortified calls (checked
# copies and formats, which need an optimised build) and every symbol bound at start, so the
# relocations become read-only. The sanitizer and fuzz builds check memory their own way.
if(NOT VORN_SANITIZE AND NOT VORN_FUZZ)
  if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
