# What the mingw-w64 cross builds share; the toolchain files name the target first
# (VORN_MINGW, CMAKE_SYSTEM_PROCESSOR). The posix thread model gives the standard library's threads.
set(CMAKE_SYSTEM_NAME Windows)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORN_RUNTIME_DLL)

set(CMAKE_C_COMPILER ${VORN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${VORN_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VORN_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs without Qt run on a Windows without mingw's runtime DLLs (and under Wine): link it
# in. Windows' own libraries are import libraries here, so the closing -Bstatic also keeps the
# compiler's runtime static after a package's -Bdynamic (FindODBC adds one). The Qt programs
# (VORN_RUNTIME_DLL) share the runtime DLLs with Qt's own, which need them anyway.
set(VORN_BIBLIOTEKI_SYSTEMU
    "-lkernel32 -luser32 -lgdi32 -lwinspool -lshell32 -lole32 -loleaut32 -luuid -lcomdlg32 -ladvapi32")
if(VORN_RUNTIME_DLL)
  foreach(lang C CXX)
    set(CMAKE_${lang}_STANDARD_LIBRARIES "${VORN_BIBLIOTEKI_SYSTEMU}")
  endforeach()
else()
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
  set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
  foreach(lang C CXX)
    set(CMAKE_${lang}_STANDARD_LIBRARIES "${VORN_BIBLIOTEKI_SYSTEMU} -Wl,-Bstatic")
  endforeach()
endif()
