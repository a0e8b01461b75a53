# Linux on the target of aarch64-linux-gnu.cmake, built with clang (clang.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/aarch64-linux-gnu.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/clang.cmake)
