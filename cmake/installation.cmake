# Installs the program, the library with its header, and a CMake package so that other projects can
# find_package(fonction) and link fonction::fonction; then describes the Debian package that CPack makes.
include(CMakePackageConfigHelpers)

set(FONCTION_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/fonction)

install(TARGETS somme RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS fonction EXPORT fonctionTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES fonction.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT fonctionTargets NAMESPACE fonction:: DESTINATION ${FONCTION_CMAKE_DIR})

configure_package_config_file(cmake/fonctionConfig.cmake.in
    ${PROJECT_BINARY_DIR}/fonctionConfig.cmake
    INSTALL_DESTINATION ${FONCTION_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/fonctionConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/fonctionConfig.cmake ${PROJECT_BINARY_DIR}/fonctionConfigVersion.cmake
    DESTINATION ${FONCTION_CMAKE_DIR})

# The Debian package describes the machine that builds it; a cross build would label it wrongly.
if(NOT CMAKE_CROSSCOMPILING)
    set(CPACK_PACKAGE_NAME somme)
    set(CPACK_PACKAGE_VENDOR "somme")
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
    set(CPACK_PACKAGE_DESCRIPTION [[
somme adds up its built-in numbers, 1, 2, 3 and 2, and writes the total,
8, to standard output. The package also holds fonction, the static library
of 32-bit integer functions that does the adding (sommeTab and
multiplication, wrapping around modulo 2^32), with its header and its
CMake package.]])
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "somme maintainers <somme@example.org>" CACHE STRING
        "Maintainer field of the Debian package")
    set(CPACK_DEBIAN_PACKAGE_SECTION devel)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_STRIP_FILES ON)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    include(CPack)
endif()
