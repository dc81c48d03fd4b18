# Installing the game like any desktop program, and the Debian package built from that
# install by CPack (`cpack -G DEB` in a release build folder).
#
# The game looks for its data in share/astravex beside the folder its executable is in
# (src/core/assets.cpp), so everything under assets/ goes there and the installed program
# starts from any working folder.

include(GNUInstallDirs)

set(ASTRAVEX_VERSION 0.1.0)
set(ASTRAVEX_RELEASE_DATE 2026-12-16)
set(ASTRAVEX_CHANGELOG_DATE "Wed, 16 Dec 2026 12:00:00 +0000")
set(ASTRAVEX_PACKAGE_MAINTAINER "ASTRAVEX developers <astravex@example.org>"
    CACHE STRING "Name and address in the Debian package's Maintainer field")
# Software centres fetch the metainfo's screenshots from the web, so they are named by the
# address where the tree's docs/ folder is published; like the maintainer's address, the
# default is a placeholder until the project has a home of its own.
set(ASTRAVEX_SCREENSHOT_URL "https://example.org/astravex/docs"
    CACHE STRING "Web address of the docs/ folder, for the screenshots in the AppStream metainfo")

# Windows has its own layout (everything beside the program) and its own packages.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows-package.cmake)
  return()
endif()

# The desktop entry and the metainfo are named by the AppStream id, as software centres expect.
set(ASTRAVEX_APP_ID org.astravex.Astravex)
set(ASTRAVEX_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(ASTRAVEX_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${ASTRAVEX_PACKAGING_OUT})

# A package's directories must not inherit a restrictive umask of the machine it is built on.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Debian keeps games in /usr/games alone, which the PATH of every player's session holds, as it
# holds /usr/local/games (not root's: a game is not an administrator's tool). share/astravex is
# beside games as it would be beside bin. Installed under another prefix, such as ~/.local,
# a link in its bin puts the game where the desktop entry's `astravex` and a shell find it.
install(TARGETS astravex RUNTIME DESTINATION games)
install(CODE [[
  if(NOT CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$")
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
    file(CREATE_LINK ../games/astravex "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/astravex" SYMBOLIC)
  endif()
]])
# By directory, so pictures and tracks added to assets/ later are installed without a change here.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets DESTINATION ${CMAKE_INSTALL_DATADIR}/astravex)

install(FILES ${ASTRAVEX_PACKAGING_DIR}/${ASTRAVEX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/tools/astravex_icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME astravex.svg)
foreach(size 48 64 128 256)
  install(FILES ${ASTRAVEX_PACKAGING_DIR}/icons/astravex_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME astravex.png)
endforeach()

configure_file(${ASTRAVEX_PACKAGING_DIR}/${ASTRAVEX_APP_ID}.metainfo.xml ${ASTRAVEX_PACKAGING_OUT}/${ASTRAVEX_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${ASTRAVEX_PACKAGING_OUT}/${ASTRAVEX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual page and changelog go in compressed, as Debian expects; -n keeps the build
# reproducible (no name or time stamp inside the gzip header).
configure_file(${ASTRAVEX_PACKAGING_DIR}/astravex.6 ${ASTRAVEX_PACKAGING_OUT}/astravex.6 @ONLY)
configure_file(${ASTRAVEX_PACKAGING_DIR}/changelog.in ${ASTRAVEX_PACKAGING_OUT}/changelog @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
  OUTPUT ${ASTRAVEX_PACKAGING_OUT}/astravex.6.gz ${ASTRAVEX_PACKAGING_OUT}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9 -n -c astravex.6 > astravex.6.gz
  COMMAND ${GZIP_PROGRAM} -9 -n -c changelog > changelog.gz
  DEPENDS ${ASTRAVEX_PACKAGING_OUT}/astravex.6 ${ASTRAVEX_PACKAGING_OUT}/changelog
  WORKING_DIRECTORY ${ASTRAVEX_PACKAGING_OUT}
  VERBATIM)
add_custom_target(astravex_packaging_docs ALL
  DEPENDS ${ASTRAVEX_PACKAGING_OUT}/astravex.6.gz ${ASTRAVEX_PACKAGING_OUT}/changelog.gz)
install(FILES ${ASTRAVEX_PACKAGING_OUT}/astravex.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${ASTRAVEX_PACKAGING_DIR}/copyright ${ASTRAVEX_PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package.
set(CPACK_PACKAGE_NAME astravex)
set(CPACK_PACKAGE_VERSION ${ASTRAVEX_VERSION})
set(CPACK_PACKAGE_VENDOR "The ASTRAVEX developers")
set(CPACK_PACKAGE_CONTACT ${ASTRAVEX_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling arcade space shooter")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ASTRAVEX_PACKAGE_MAINTAINER})
# The shared libraries are found by dpkg-shlibdeps from the program itself; the fonts are
# not linked but looked up by family name through fontconfig at run time, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2")
# CPack puts the summary on the synopsis line and indents these paragraphs as dpkg expects.
set(CPACK_PACKAGE_DESCRIPTION "Your fighter flies at the left of the screen and faces right; enemies,
power-ups and bosses come in from the right. Survive up to six stages of two
minutes each, beat the boss that waits at the end of every stage after the
first, and spend your score in the upgrade shop between stages on more
health, auto fire, a spread shot or homing missiles.

Ramming enemies scores combos, a run has five continues, and a 140 BPM pulse
drives the colours, the stars and the enemy waves. Plays with the keyboard or
a gamepad, full screen at the desktop's resolution.")
include(CPack)
