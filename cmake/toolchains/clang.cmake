# Included after one of the GNU cross toolchain files here: the same target, built with clang for it against
# that toolchain's C and C++ runtimes and linker, and run under the same emulator. The compilers are clang and
# clang++, unless the cache names others (clang++-19, say), as a preset does.
foreach(langage C CXX)
    unset(CMAKE_${langage}_COMPILER)
    set(CMAKE_${langage}_COMPILER_TARGET ${CMAKE_LIBRARY_ARCHITECTURE})
endforeach()
if(NOT CMAKE_C_COMPILER)
    set(CMAKE_C_COMPILER clang)
endif()
if(NOT CMAKE_CXX_COMPILER)
    set(CMAKE_CXX_COMPILER clang++)
endif()
