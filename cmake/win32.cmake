set(CMAKE_SYSTEM_PROCESSOR i686)
set(width win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)

# SSE2 arithmetic gives the same results as the 64-bit build. Windows enters callbacks and threads on a
# stack that is aligned to 4 bytes only, so every function that needs more aligns it itself.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mincoming-stack-boundary=2")
set(CMAKE_CXX_FLAGS_INIT ${CMAKE_C_FLAGS_INIT})
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--large-address-aware")
