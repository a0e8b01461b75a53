# Linux on the target of s390x-linux-gnu.cmake, built with clang (clang.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/s390x-linux-gnu.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/clang.cmake)
