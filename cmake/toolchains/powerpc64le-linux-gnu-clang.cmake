# Linux on the target of powerpc64le-linux-gnu.cmake, built with clang (clang.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/powerpc64le-linux-gnu.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/clang.cmake)
