# Linux on little-endian 64-bit POWER, built with Debian's cross compiler and run under qemu's user-mode
# emulation, which finds the target's C and C++ runtimes under the cross toolchain's root. GoogleTest comes
# from Debian's multiarch package, libgtest-dev:ppc64el.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(CMAKE_C_COMPILER powerpc64le-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER powerpc64le-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE powerpc64le-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-ppc64le -L /usr/powerpc64le-linux-gnu)
