# SPDX-License-Identifier: GPL-3.0-or-later
# The one version number of Vorn is the one on the project() line. Code that shows it links
# vorn_version and includes "VornVersion.h" (VORN_VERSION, a plain C string, no Qt needed).
configure_file(${CMAKE_CURRENT_LIST_DIR}/VornVersion.h.in ${PROJECT_BINARY_DIR}/generated/VornVersion.h @ONLY)
add_library(vorn_version INTERFACE)
target_include_directories(vorn_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
