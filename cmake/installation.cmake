# Installs the program with its man page (component `programme`), and the library with its header, a CMake
# package and a pkg-config file (component `developpement`), so that other projects can find_package(fonction)
# and link fonction::fonction, or ask pkg-config; then describes the two Debian packages that CPack makes
# of them, somme and libfonction-dev.
include(CMakePackageConfigHelpers)

set(FONCTION_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/fonction)
set(FONCTION_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(debian ${PROJECT_SOURCE_DIR}/cmake/debian)
set(genere ${PROJECT_BINARY_DIR}/installation)

install(TARGETS somme RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programme)
# A shared fonction's library (a DLL goes beside the programs) is what programs need to run, component
# `bibliotheque`; its development link and import library are for building against it.
install(TARGETS fonction EXPORT fonctionTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT developpement
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT bibliotheque NAMELINK_COMPONENT developpement
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT bibliotheque)
install(FILES fonction.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
    COMPONENT developpement)
install(EXPORT fonctionTargets NAMESPACE fonction:: DESTINATION ${FONCTION_CMAKE_DIR}
    COMPONENT developpement)

configure_package_config_file(cmake/fonctionConfig.cmake.in ${genere}/fonctionConfig.cmake
    INSTALL_DESTINATION ${FONCTION_CMAKE_DIR})
write_basic_package_version_file(${genere}/fonctionConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${genere}/fonctionConfig.cmake ${genere}/fonctionConfigVersion.cmake
    DESTINATION ${FONCTION_CMAKE_DIR} COMPONENT developpement)

# The pkg-config file finds the prefix from its own place, so an install that is moved still works.
file(RELATIVE_PATH FONCTION_PC_VERS_PREFIXE ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
file(RELATIVE_PATH FONCTION_PC_LIBDIR ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_LIBDIR})
file(RELATIVE_PATH FONCTION_PC_INCLUDEDIR ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
string(REGEX REPLACE "/$" "" FONCTION_PC_VERS_PREFIXE "${FONCTION_PC_VERS_PREFIXE}")
# A shared fonction's users tell its header so, as the CMake package does for them. A DLL's users link its
# import library, named in full: the static linking of MinGW programs would pass it over.
set(FONCTION_PC_BIBLIOTHEQUE -lfonction)
if(FONCTION_TYPE STREQUAL "SHARED_LIBRARY")
    set(FONCTION_PC_DEFINITIONS " -DFONCTION_PARTAGEE")
endif()
if(FONCTION_TYPE STREQUAL "SHARED_LIBRARY" AND WIN32)
    set(FONCTION_PC_BIBLIOTHEQUE -l:${CMAKE_IMPORT_LIBRARY_PREFIX}fonction${CMAKE_IMPORT_LIBRARY_SUFFIX})
endif()
configure_file(cmake/fonction.pc.in ${genere}/fonction.pc @ONLY)
install(FILES ${genere}/fonction.pc DESTINATION ${FONCTION_PC_DIR} COMPONENT developpement)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "somme maintainers <somme@example.org>" CACHE STRING
    "Maintainer field of the Debian packages, and signature of their changelog")

# The man page and the changelog are compressed as Debian wants them: gzip -9, with no name or time inside.
find_program(GZIP_PROGRAM gzip REQUIRED)
configure_file(${debian}/changelog.in ${genere}/changelog @ONLY)
add_custom_command(OUTPUT ${genere}/somme.1.gz
    COMMAND ${GZIP_PROGRAM} -9n -c ${PROJECT_SOURCE_DIR}/somme.1 > ${genere}/somme.1.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/somme.1 VERBATIM)
add_custom_command(OUTPUT ${genere}/changelog.gz
    COMMAND ${GZIP_PROGRAM} -9n -c ${genere}/changelog > ${genere}/changelog.gz
    DEPENDS ${genere}/changelog VERBATIM)
add_custom_target(documentation ALL DEPENDS ${genere}/somme.1.gz ${genere}/changelog.gz)
install(FILES ${genere}/somme.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programme)

# The licence, as a machine-readable Debian copyright file: the MIT licence is the one Debian calls Expat.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^.*Copyright \\(c\\) ([^\n]*)\n\n" "" texte "${licence}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${licence}")
set(detenteurs "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n+$" "" texte "${texte}")
string(REPLACE "\n\n" "\n.\n" texte "${texte}")
string(REPLACE "\n" "\n " texte " ${texte}")
file(WRITE ${genere}/copyright "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: somme

Files: *
Copyright: ${detenteurs}
License: Expat
${texte}
")
# Debian's copyright and changelog go into the Debian packages, one folder per package; any other install
# gets the README and the licence in its own doc folder.
option(FONCTION_PAQUETS_DEBIAN "Install the Debian packages' copyright and changelog files (the package preset)"
    OFF)
if(FONCTION_PAQUETS_DEBIAN)
    set(composants programme developpement)
    set(paquets somme libfonction-dev)
    foreach(composant paquet IN ZIP_LISTS composants paquets)
        install(FILES ${genere}/copyright ${genere}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${paquet} COMPONENT ${composant})
    endforeach()
else()
    install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT programme)
endif()

# The Debian packages describe the machine that builds them; a cross build would label them wrongly.
if(NOT CMAKE_CROSSCOMPILING)
    set(CPACK_PACKAGE_NAME somme)
    set(CPACK_PACKAGE_VENDOR "the somme developers")
    set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEB_COMPONENT_INSTALL ON)
    set(CPACK_COMPONENTS_ALL programme developpement)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_STRIP_FILES ON)
    set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
    set(CPACK_DEBIAN_PROGRAMME_PACKAGE_NAME somme)
    set(CPACK_DEBIAN_PROGRAMME_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PROGRAMME_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PROGRAMME_DESCRIPTION [[
add up a built-in list of integers and print the total
somme adds up its built-in numbers, 1, 2, 3 and 2, and writes the total,
8, to standard output, with no line break. It takes no input of any kind.]])
    set(CPACK_DEBIAN_DEVELOPPEMENT_PACKAGE_NAME libfonction-dev)
    set(CPACK_DEBIAN_DEVELOPPEMENT_PACKAGE_SECTION libdevel)
    set(CPACK_DEBIAN_DEVELOPPEMENT_DESCRIPTION [[
32-bit integer functions that wrap around (static library)
fonction is a small library of stateless functions over 32-bit signed
integers: sommeTab, the sum of an array, vectorised for the running CPU,
and multiplication, the product of two integers, both wrapping around
modulo 2^32. This package holds its header, its static library, a CMake
package (find_package(fonction)) and a pkg-config file.]])
    # A source package holds the sources alone, at its top under somme-<version>/: not the build folders,
    # nor git's.
    set(CPACK_SOURCE_GENERATOR TGZ)
    set(CPACK_SOURCE_PACKAGE_FILE_NAME somme-${PROJECT_VERSION})
    set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build/" "/CMakeUserPresets\\.json$")
    set(CPACK_PRE_BUILD_SCRIPTS ${debian}/modesFichiers.cmake)
    set(CPACK_POST_BUILD_SCRIPTS ${debian}/modesArchive.cmake)
    configure_file(${debian}/configCPack.cmake.in ${genere}/configCPack.cmake @ONLY)
    set(CPACK_PROJECT_CONFIG_FILE ${genere}/configCPack.cmake)
    include(CPack)
endif()
