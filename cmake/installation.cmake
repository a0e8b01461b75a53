# Installs the program with its man page and documentation (component `programme`), after
# installationBibliotheque.cmake has installed the library; then describes the Debian packages that CPack
# makes of them: somme and libfonction-dev, and for a shared fonction its runtime package libfonction<major>.
set(debian ${PROJECT_SOURCE_DIR}/cmake/debian)

install(TARGETS somme RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programme)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "somme maintainers <somme@example.org>" CACHE STRING
    "Maintainer field of the Debian packages, and signature of their changelog")

# The man page and the changelog are compressed as Debian wants them: gzip -9, with no name or time inside.
find_program(GZIP_PROGRAM gzip REQUIRED)
configure_file(${debian}/changelog.in ${genere}/changelog @ONLY)
add_custom_command(OUTPUT ${genere}/somme.1.gz
    COMMAND ${GZIP_PROGRAM} -9n -c ${PROJECT_BINARY_DIR}/somme.1 > ${genere}/somme.1.gz
    DEPENDS ${PROJECT_BINARY_DIR}/somme.1 VERBATIM)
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
set(composants programme developpement)
set(paquets somme libfonction-dev)
if(FONCTION_TYPE STREQUAL "SHARED_LIBRARY")
    # Named after its SONAME, as Debian names the package of a shared library.
    set(FONCTION_PAQUET_EXECUTION libfonction${PROJECT_VERSION_MAJOR})
    list(APPEND composants bibliotheque)
    list(APPEND paquets ${FONCTION_PAQUET_EXECUTION})
endif()
if(FONCTION_PAQUETS_DEBIAN)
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
    set(CPACK_COMPONENTS_ALL ${composants})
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
    set(resume "fonction is a small library of stateless functions over 32-bit signed
integers: sommeTab, the sum of an array, vectorised for the running CPU,
and multiplication, the product of two integers, both wrapping around
modulo 2^32.")
    if(FONCTION_TYPE STREQUAL "SHARED_LIBRARY")
        set(CPACK_DEBIAN_DEVELOPPEMENT_DESCRIPTION "\
32-bit integer functions that wrap around (development files)
${resume} This package holds its header, the link to its shared
library, a CMake package (find_package(fonction)) and a pkg-config file.")
        set(CPACK_DEBIAN_BIBLIOTHEQUE_PACKAGE_NAME ${FONCTION_PAQUET_EXECUTION})
        set(CPACK_DEBIAN_BIBLIOTHEQUE_PACKAGE_SECTION libs)
        set(CPACK_DEBIAN_BIBLIOTHEQUE_DESCRIPTION "\
32-bit integer functions that wrap around (shared library)
${resume} This package holds the shared library that programs built
against it need.")
        # The package's shlibs file tells what a program built against the library depends on: this
        # version or a later one of the same ABI. Its trigger has the loader's cache updated. CPack could
        # write the shlibs file, but then it also calls ldconfig from maintainer scripts, which the trigger
        # replaces.
        set(dependanceExecution "${FONCTION_PAQUET_EXECUTION} (>= ${PROJECT_VERSION})")
        file(WRITE ${genere}/debian/shlibs "libfonction ${PROJECT_VERSION_MAJOR} ${dependanceExecution}\n")
        file(WRITE ${genere}/debian/triggers "activate-noawait ldconfig\n")
        set(CPACK_DEBIAN_BIBLIOTHEQUE_PACKAGE_CONTROL_EXTRA ${genere}/debian/shlibs ${genere}/debian/triggers)
        set(CPACK_DEBIAN_BIBLIOTHEQUE_PACKAGE_CONTROL_STRICT_PERMISSION ON)
        # The development files go with this very build of the library.
        set(CPACK_DEBIAN_DEVELOPPEMENT_PACKAGE_DEPENDS "${FONCTION_PAQUET_EXECUTION} (= ${PROJECT_VERSION})")
        # dpkg-shlibdeps reads somme's dependencies off the packages installed on the building machine,
        # which this one is not yet: it finds the library in the build, and the dependency on its package
        # is the one that the shlibs file gives.
        get_target_property(dossierBibliotheque fonction LIBRARY_OUTPUT_DIRECTORY)
        if(NOT dossierBibliotheque)
            set(dossierBibliotheque ${PROJECT_BINARY_DIR})
        endif()
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${dossierBibliotheque})
        set(CPACK_DEBIAN_PROGRAMME_PACKAGE_DEPENDS "${dependanceExecution}")
        # The library's own dependencies are read off it as packaging starts (configCPack.cmake).
        set(FONCTION_BIBLIOTHEQUE_SONAME ${dossierBibliotheque}/libfonction.so.${PROJECT_VERSION_MAJOR})
    else()
        set(CPACK_DEBIAN_DEVELOPPEMENT_DESCRIPTION "\
32-bit integer functions that wrap around (static library)
${resume} This package holds its header, its static library, a CMake
package (find_package(fonction)) and a pkg-config file.")
    endif()
    # A source package holds the sources alone, at its top under somme-<version>/: not the build folders,
    # nor git's.
    set(CPACK_SOURCE_GENERATOR TGZ)
    set(CPACK_SOURCE_PACKAGE_FILE_NAME somme-${PROJECT_VERSION})
    # (Dots as [.]: CPack writes these into its own configuration, where a backslash would be read again.)
    set(CPACK_SOURCE_IGNORE_FILES "/[.]git/" "/build/" "/CMakeUserPresets[.]json$")
    set(CPACK_PRE_BUILD_SCRIPTS ${debian}/modesFichiers.cmake)
    set(CPACK_POST_BUILD_SCRIPTS ${debian}/modesArchive.cmake)
    configure_file(${debian}/configCPack.cmake.in ${genere}/configCPack.cmake @ONLY)
    set(CPACK_PROJECT_CONFIG_FILE ${genere}/configCPack.cmake)
    include(CPack)
endif()
