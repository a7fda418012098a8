# Cross-compiles the Windows DLL with Debian's mingw-w64 (x86_64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SCHIFFLI_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix flavour carries the full C++ thread library.
set(CMAKE_C_COMPILER ${SCHIFFLI_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SCHIFFLI_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SCHIFFLI_MINGW_TRIPLE}-windres)

# Libraries for the target only; a host's CMAKE_PREFIX_PATH (say, an installed
# schiffli) counts as a target root too.
set(CMAKE_FIND_ROOT_PATH /usr/${SCHIFFLI_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test executables run under the 64-bit wine loader.
find_program(SCHIFFLI_WINE64 NAMES wine64 HINTS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(SCHIFFLI_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${SCHIFFLI_WINE64})
endif()
