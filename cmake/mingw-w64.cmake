# Cross toolchain: 64-bit Windows with Debian's mingw-w64 (posix threads not needed: one UI thread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The tests run on the Linux host and start the exes under Wine themselves.
set(CMAKE_CROSSCOMPILING_EMULATOR "")
# GCC 12's libstdc++ string copies at -O3 raise a false -Wrestrict (GCC bug 105651), which
# -Werror turns into a failed build of correct code.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
