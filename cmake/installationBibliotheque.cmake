# Installs the library with its header, a CMake package and a pkg-config file (component `developpement`, and
# `bibliotheque` for a shared library's runtime file), so that other projects can find_package(fonction) and
# link fonction::fonction, or ask pkg-config. A project that embeds this one and installs a library of its
# own that links fonction includes this alone (FONCTION_INSTALL_BIBLIOTHEQUE), for the export set.
include(CMakePackageConfigHelpers)

set(FONCTION_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/fonction)
set(FONCTION_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(genere ${PROJECT_BINARY_DIR}/installation)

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

# The pkg-config file finds the prefix from its own place, so an install that is moved still works; but on
# /usr, pkg-config leaves out the flags of its own folders only when they are written as they are, so there
# the prefix is.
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
set(FONCTION_PC_PREFIXE "\${pcfiledir}/${FONCTION_PC_VERS_PREFIXE}")
configure_file(cmake/fonction.pc.in ${genere}/fonction.pc @ONLY)
set(FONCTION_PC_PREFIXE /usr)
configure_file(cmake/fonction.pc.in ${genere}/usr/fonction.pc @ONLY)
# The prefix is known only as the install runs (--prefix may change it), so the file is chosen then.
install(CODE "
    set(fichier [==[${genere}/fonction.pc]==])
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
        set(fichier [==[${genere}/usr/fonction.pc]==])
    endif()
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${FONCTION_PC_DIR}\" TYPE FILE FILES \${fichier})
    " COMPONENT developpement)

