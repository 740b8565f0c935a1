# Toolchain for Debian's cross compilers, with the target named by its GNU
# triple: cmake -DKORIDO_CROSS=s390x-linux-gnu -DCMAKE_TOOLCHAIN_FILE=cmake/cross.cmake
# Binaries are linked statically, so qemu-user runs them (and the tests run
# korido through it) without a library tree of the target's.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KORIDO_CROSS)
if(NOT KORIDO_CROSS)
  message(FATAL_ERROR "set KORIDO_CROSS to a GNU triple such as s390x-linux-gnu")
endif()
string(REGEX MATCH "^[^-]+" KORIDO_CROSS_CPU "${KORIDO_CROSS}")
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${KORIDO_CROSS_CPU})
set(CMAKE_CXX_COMPILER ${KORIDO_CROSS}-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# qemu names every 32-bit x86 processor i386.
string(REGEX REPLACE "^i[3-6]86$" "i386" KORIDO_QEMU_CPU "${KORIDO_CROSS_CPU}")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${KORIDO_QEMU_CPU})
set(CMAKE_FIND_ROOT_PATH /usr/${KORIDO_CROSS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
