# Linux on the target of arm-linux-gnueabihf.cmake, built with clang (clang.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/arm-linux-gnueabihf.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/clang.cmake)
