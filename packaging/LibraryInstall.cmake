# SPDX-License-Identifier: GPL-3.0-or-later
# libvorn as it is installed: the shared library (component libvorn1, the package of that name)
# and what a program is built against (libvorn-dev): the headers, the link libvorn.so, a
# pkg-config file and the CMake package Vorn with its target Vorn::vorn.
include(CMakePackageConfigHelpers)
set(VORN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vorn)
set(VORN_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

set_target_properties(libvorn PROPERTIES EXPORT_NAME vorn)
install(TARGETS libvorn EXPORT VornTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libvorn1 NAMELINK_COMPONENT libvorn-dev)
install(FILES ${PROJECT_SOURCE_DIR}/include/vorn/vorn.h ${PROJECT_SOURCE_DIR}/include/vorn/vorn.hpp
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vorn COMPONENT libvorn-dev)
install(EXPORT VornTargets NAMESPACE Vorn:: DESTINATION ${VORN_CMAKE_DIR} COMPONENT libvorn-dev)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VornConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/VornConfig.cmake INSTALL_DESTINATION ${VORN_CMAKE_DIR})
# Before 1.0 a minor version may change the C++ API; the library's SONAME guards the ABI.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/VornConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/VornConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/VornConfigVersion.cmake
        DESTINATION ${VORN_CMAKE_DIR} COMPONENT libvorn-dev)

# The pkg-config file finds the prefix from its own place, so the tree may be installed anywhere.
file(RELATIVE_PATH pc_to_prefix ${CMAKE_INSTALL_PREFIX}/${VORN_PKGCONFIG_DIR} ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
set(VORN_PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/vorn.pc.in ${CMAKE_CURRENT_BINARY_DIR}/vorn.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vorn.pc DESTINATION ${VORN_PKGCONFIG_DIR} COMPONENT libvorn-dev)
