# What the mingw-w64 cross builds share; the toolchain files name the target first
# (VORN_MINGW, CMAKE_SYSTEM_PROCESSOR). The posix thread model gives the standard library's threads.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${VORN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${VORN_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VORN_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs run on a Windows without mingw's runtime DLLs (and under Wine): link it in.
# Windows' own libraries are import libraries here, so the closing -Bstatic also keeps the
# compiler's runtime static after a package's -Bdynamic (FindODBC adds one). The Qt programs
# link it in too: with libstdc++ as a DLL, std::call_once in a program crashes (its
# thread-local callable is not the DLL's), while Qt's DLLs keep the runtime DLLs they were
# built with, behind Qt's own interfaces.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
foreach(lang C CXX)
  set(CMAKE_${lang}_STANDARD_LIBRARIES
      "-lkernel32 -luser32 -lgdi32 -lwinspool -lshell32 -lole32 -loleaut32 -luuid -lcomdlg32 -ladvapi32 -Wl,-Bstatic")
endforeach()
