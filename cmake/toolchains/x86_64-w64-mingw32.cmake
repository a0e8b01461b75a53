# Windows on x86-64, built with Debian's MinGW-w64 (the POSIX threads flavour, which GoogleTest needs) and
# run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages may also come from a prefix given on the command line, such as a test install.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Some MinGW GCCs misalign the 32-byte spills of AVX registers to the stack (GCC bug 54412), and an aligned
# move there faults. Debian's is mended, but the assembler can make every such move an unaligned one, which
# costs nothing on an aligned address.
set(CMAKE_C_FLAGS_INIT -Wa,-muse-unaligned-vector-move)
set(CMAKE_CXX_FLAGS_INIT -Wa,-muse-unaligned-vector-move)

# Programs and DLLs carry the C++ and threads runtimes themselves, so they run without MinGW's DLLs beside
# them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine.sh)
