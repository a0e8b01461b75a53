# Installs the embedding project and checks that of fonction's project it installed the library, its header
# and its CMake and pkg-config files, and nothing else: not somme, its man page or its documentation.
# Usage: cmake -DCONSTRUCTION=BUILD_DIR -DPREFIXE=PREFIX -P installation.cmake
file(REMOVE_RECURSE ${PREFIXE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${CONSTRUCTION} --prefix ${PREFIXE} OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE installes RELATIVE ${PREFIXE} ${PREFIXE}/*)
foreach(attendu "include/fonction.h" "/cmake/fonction/fonctionConfig.cmake" "/pkgconfig/fonction.pc"
        "/cmake/outil/outilTargets.cmake")
    string(REPLACE "." "\\." motif "${attendu}")
    set(trouves ${installes})
    list(FILTER trouves INCLUDE REGEX "${motif}$")
    if(NOT trouves)
        message(FATAL_ERROR "the install lacks ${attendu}: ${installes}")
    endif()
endforeach()
foreach(fichier IN LISTS installes)
    if(fichier MATCHES "(^|/)(bin/somme|man1/somme|doc/)")
        message(FATAL_ERROR "the install holds ${fichier}, which only fonction's own install may")
    endif()
endforeach()
message(STATUS "installed: ${installes}")
