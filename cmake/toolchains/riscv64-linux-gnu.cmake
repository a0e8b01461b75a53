# Linux on 64-bit RISC-V, built with Debian's cross compiler and run under qemu's user-mode emulation, which
# finds the target's C and C++ runtimes under the cross toolchain's root. riscv64 is no Debian 12
# architecture, so no GoogleTest is built for it: the test presets build it from its sources.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(CMAKE_C_COMPILER riscv64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER riscv64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE riscv64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-riscv64 -L /usr/riscv64-linux-gnu)
