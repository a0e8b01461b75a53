# Linux on 32-bit Arm with the hard-float ABI (Debian's armhf: ARMv7, Thumb-2, VFPv3-D16, NEON optional),
# built with Debian's cross compiler and run under qemu's user-mode emulation, which finds the target's C
# and C++ runtimes under the cross toolchain's root. GoogleTest comes from Debian's multiarch package,
# libgtest-dev:armhf.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/arm-linux-gnueabihf)
