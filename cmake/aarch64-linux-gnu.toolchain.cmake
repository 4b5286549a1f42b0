# Cross-compiling for arm64 (the phones' processor) with Debian's cross toolchain
# (crossbuild-essential-arm64) against the arm64 libraries installed through multiarch
# (libsdl2-dev:arm64 and the others, see scripts/cross-arm64.sh). Programs the build runs for the
# target (test discovery, the tests themselves) go through qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries and headers: the cross toolchain's own folder and the multiarch ones under /usr;
# programs (rsvg-convert, python3) are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

find_program(RWD_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64)
if(RWD_QEMU_AARCH64)
  # The arm64 dynamic loader and libraries are installed in their multiarch places under /.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${RWD_QEMU_AARCH64} -L /)
endif()
