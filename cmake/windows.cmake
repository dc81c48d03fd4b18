# The SDL libraries of the Windows build (windows/build.sh configures it with
# windows/toolchain.cmake): the static ones windows/build-deps.sh made from Debian's sources,
# linked by their full paths, since their static builds install no pkg-config files. The target
# carries the name the desktop's pkg-config call gives, so the rest of the project links the
# same one.
set(ASTRAVEX_WINDOWS_DEPS "" CACHE PATH "Prefix of the Windows-built SDL libraries (windows/build-deps.sh)")
if(NOT ASTRAVEX_WINDOWS_DEPS)
  message(FATAL_ERROR "ASTRAVEX_WINDOWS_DEPS must be set (windows/build.sh sets it)")
endif()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${ASTRAVEX_WINDOWS_DEPS}/include/SDL2
                                                     ${ASTRAVEX_WINDOWS_DEPS}/include)
foreach(lib SDL2_ttf freetype SDL2_mixer SDL2_image SDL2)
  target_link_libraries(PkgConfig::SDL2 INTERFACE ${ASTRAVEX_WINDOWS_DEPS}/lib/lib${lib}.a)
endforeach()
# What the static SDL2 needs from Windows itself (its sdl2.pc's Libs.private).
target_link_libraries(PkgConfig::SDL2 INTERFACE
  kernel32 user32 gdi32 winmm imm32 ole32 oleaut32 version uuid advapi32 setupapi shell32 dinput8)

# Every program is one .exe that needs only Windows's own DLLs: no C++ runtime or SDL DLLs to
# ship beside the game and its tests.
add_link_options(-static -static-libgcc -static-libstdc++)
