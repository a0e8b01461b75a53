# Linux on aarch64, built with clang for that target against the GNU cross toolchain's C and C++ runtimes
# and linker, and run under qemu's user-mode emulation, as for aarch64-linux-gnu.cmake. Another clang
# (clang++-19, say) is chosen with CMAKE_CXX_COMPILER and CMAKE_C_COMPILER, as a preset does.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
if(NOT CMAKE_C_COMPILER)
    set(CMAKE_C_COMPILER clang)
endif()
set(CMAKE_C_COMPILER_TARGET aarch64-linux-gnu)
if(NOT CMAKE_CXX_COMPILER)
    set(CMAKE_CXX_COMPILER clang++)
endif()
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
