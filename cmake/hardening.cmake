# How every program of the tree is compiled and linked so that a distribution can ship it:
# the hardening Debian gives its own packages, and builds that come out the same byte for byte
# from any folder at any time. Included once, before any target, so the game, its tests, the
# benchmark and the tools all get it.

# Warnings about format strings that are not literals are errors everywhere: such a call is how
# text from outside becomes a format.
add_compile_options(-Wformat -Werror=format-security)

# Paths of the tree and of the build folder stay out of the programs (names in debug
# information, __FILE__), so a copy built elsewhere gives the same bytes.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
                    -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)

# The time packages give their files: the last commit's, unless the caller sets one (as Debian's
# builders and the reproducibility test do). CPack's archives read it from the environment.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ASTRAVEX_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE ASTRAVEX_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
endif()
# A tree without its history (an unpacked source archive) gives packages of the day they are made.
if(ASTRAVEX_SOURCE_DATE_EPOCH)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/cpack_project.cmake.in ${CMAKE_BINARY_DIR}/cpack_project.cmake @ONLY)
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/cpack_project.cmake)
endif()

if(WIN32)
  # MinGW-w64 checks the stack canary and the sized string and memory calls through libssp,
  # which the linker takes in when it sees the flag. The address-space layout, the 64-bit
  # randomisation and the non-executable data are the linker's defaults today; said here so
  # that they hold. No time stamp in the header, so two links give the same bytes.
  add_compile_options(-fstack-protector-strong $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  add_link_options(-fstack-protector-strong -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat
                   -Wl,--no-insert-timestamp)
  return()
endif()

# Linux: what dpkg-buildflags gives with hardening=+all.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection)
add_link_options(-Wl,-z,relro -Wl,-z,now)
# AddressSanitizer checks every access itself and does not see through the checked copies
# _FORTIFY_SOURCE puts in place of the library's calls; and the checks need an optimised build.
if(NOT ASTRAVEX_SANITIZE)
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
