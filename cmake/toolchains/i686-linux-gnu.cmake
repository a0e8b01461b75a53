# Linux on 32-bit x86, built with Debian's cross compiler. An x86-64 kernel runs its programs natively, so no
# emulator is needed. GoogleTest comes from Debian's multiarch package, libgtest-dev:i386.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
