# The Windows program as players get it, and its two packages: a zip to unpack anywhere and an
# installer made by NSIS, both from `cpack` in the Windows build folder (windows/build.sh).
# Everything sits beside the program, where the game looks for its assets and shipped fonts:
#   astravex.exe  assets/  fonts/  licences/
# The fonts and the licences of the fonts and of the libraries linked into the program are
# staged by windows/build.sh from Debian's files.
set(ASTRAVEX_WINDOWS_FILES "" CACHE PATH "Staged fonts/ and licences/ to ship (windows/build.sh)")
if(NOT ASTRAVEX_WINDOWS_FILES)
  message(FATAL_ERROR "ASTRAVEX_WINDOWS_FILES must be set (windows/build.sh sets it)")
endif()

# A desktop program, not a console one: a console one opens a console window when started from
# the Start menu. Its lines still reach a console it was started from (platform/console.cpp).
set_target_properties(astravex PROPERTIES WIN32_EXECUTABLE ON)

# The icon, made from the desktop's icon sizes, goes inside the program, so Explorer, the task
# bar and the Start-menu entry show it, and onto the installer.
find_program(CONVERT_PROGRAM convert REQUIRED)
set(ASTRAVEX_ICO ${CMAKE_BINARY_DIR}/astravex.ico)
set(ICON_PNGS)
foreach(size 48 64 128 256)
  list(APPEND ICON_PNGS ${CMAKE_SOURCE_DIR}/packaging/icons/astravex_${size}.png)
endforeach()
add_custom_command(OUTPUT ${ASTRAVEX_ICO}
  # Windows also asks for 16 and 32 pixels (menus, title bars): made from the 48-pixel drawing.
  COMMAND ${CONVERT_PROGRAM} ${CMAKE_SOURCE_DIR}/packaging/icons/astravex_48.png
          ( -clone 0 -resize 16x16 ) ( -clone 0 -resize 32x32 ) ${ICON_PNGS} -delete 0 ${ASTRAVEX_ICO}
  DEPENDS ${ICON_PNGS}
  VERBATIM)
file(WRITE ${CMAKE_BINARY_DIR}/astravex.rc "1 ICON \"${ASTRAVEX_ICO}\"\n")
target_sources(astravex PRIVATE ${CMAKE_BINARY_DIR}/astravex.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/astravex.rc PROPERTIES OBJECT_DEPENDS ${ASTRAVEX_ICO})

# The unit tests look for the shipped fonts beside their programs, as the game does.
file(COPY ${ASTRAVEX_WINDOWS_FILES}/fonts DESTINATION ${CMAKE_BINARY_DIR}/tests)

install(TARGETS astravex RUNTIME DESTINATION .)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets DESTINATION .)
install(DIRECTORY ${ASTRAVEX_WINDOWS_FILES}/fonts ${ASTRAVEX_WINDOWS_FILES}/licences DESTINATION .)

# cpack packages what windows/build.sh built, not every tool of the tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME ASTRAVEX)
set(CPACK_PACKAGE_VERSION ${ASTRAVEX_VERSION})
set(CPACK_PACKAGE_VENDOR "The ASTRAVEX developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling arcade space shooter")
set(CPACK_PACKAGE_FILE_NAME ASTRAVEX-${ASTRAVEX_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY ASTRAVEX)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/packaging/copyright)
# The Start-menu entry: ASTRAVEX, starting astravex.exe with the icon inside it.
set(CPACK_PACKAGE_EXECUTABLES astravex ASTRAVEX)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_DISPLAY_NAME ASTRAVEX)
set(CPACK_NSIS_PACKAGE_NAME ASTRAVEX)
set(CPACK_NSIS_INSTALLED_ICON_NAME astravex.exe)
set(CPACK_NSIS_MUI_ICON ${ASTRAVEX_ICO})
set(CPACK_NSIS_MUI_UNIICON ${ASTRAVEX_ICO})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# NSIS makes a 32-bit installer unless told otherwise, which cannot install a 64-bit program
# into the 64-bit Program Files (and does nothing at all on a system without 32-bit support).
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# Files installed carry the time of their install, not of the build, so that two builds of the
# same sources give the same installer.
set(CPACK_NSIS_DEFINES "Target amd64-unicode\nSetDateSave off")
include(CPack)
