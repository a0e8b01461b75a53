# WebAssembly for WASI (preview 1), built with clang 19 against Debian's wasi-libc and libc++ for wasm32
# (packages wasi-libc, libc++-19-dev-wasm32, libclang-rt-19-dev-wasm32), linked by lld 19's wasm-ld, and run
# under node's WASI (wasi.mjs). A build with -msimd128 gives sommeTab its 128-bit vectors; one without, the
# portable loop. CMake 3.25 does not know WASI: Platform/WASI.cmake, beside this file, says what it is.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# Debian's libc++ for wasm32 comes without the runtime of C++ exceptions: a build without -fno-exceptions
# does not link. A build that sets CMAKE_CXX_FLAGS itself names it too, as the preset does.
set(CMAKE_CXX_FLAGS_INIT -fno-exceptions)
# Without the warning that node prints of its WASI, which would be on the program's standard error.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-warnings ${CMAKE_CURRENT_LIST_DIR}/wasi.mjs)
