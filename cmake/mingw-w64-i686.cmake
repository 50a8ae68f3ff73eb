# Cross-compiling for 32-bit Windows (the game is a 32-bit program) with Debian's mingw-w64.
# The runtime libraries are linked in, so the .exe files run from their folder alone.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(VEXTOR_MINGW_PREFIX i686-w64-mingw32)
# The POSIX thread model variant gives std::thread and friends; the win32 one does not.
find_program(CMAKE_CXX_COMPILER NAMES ${VEXTOR_MINGW_PREFIX}-g++-posix ${VEXTOR_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${VEXTOR_MINGW_PREFIX}-gcc-posix ${VEXTOR_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${VEXTOR_MINGW_PREFIX}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${VEXTOR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run under Wine.
find_program(VEXTOR_WINE NAMES wine)
if(VEXTOR_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VEXTOR_WINE})
endif()
