# The Debian package of the desktop game, `cpack -G DEB` in the build folder: the program, its
# menu entry and icons (platform/sdl/CMakeLists.txt), its AppStream metainfo and its man page.
set(sdl_dir ${PROJECT_SOURCE_DIR}/platform/sdl)

# Software centres want https addresses for the home page and the screenshots, which are
# docs/screenshots/*.png served under screenshots/. The default is a reserved example address.
set(NINEFOLD_HOMEPAGE "https://ninefold.example/" CACHE STRING
    "The project's home page (https, ending in /); the screenshots are under screenshots/")
if(NOT NINEFOLD_HOMEPAGE MATCHES "^https://[^/]+/(.*/)?$")
  message(FATAL_ERROR "NINEFOLD_HOMEPAGE must be https and end in /: ${NINEFOLD_HOMEPAGE}")
endif()

# The release notes are the metainfo's: its newest release is this version, and its date is
# the man page's.
file(READ ${sdl_dir}/ninefold.metainfo.xml.in metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\" date=\"([0-9-]+)\"")
  message(FATAL_ERROR "ninefold.metainfo.xml.in lists no release")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "the newest release in ninefold.metainfo.xml.in is ${CMAKE_MATCH_1}, "
                      "the project's version ${PROJECT_VERSION}: add its release notes")
endif()
set(NINEFOLD_RELEASE_DATE ${CMAKE_MATCH_2})

# AppStream names the file by the component's id.
if(NOT metainfo MATCHES "<id>([^<]+)</id>")
  message(FATAL_ERROR "ninefold.metainfo.xml.in has no id")
endif()
set(metainfo_file ${CMAKE_CURRENT_BINARY_DIR}/${CMAKE_MATCH_1}.metainfo.xml)
configure_file(${sdl_dir}/ninefold.metainfo.xml.in ${metainfo_file} @ONLY)
install(FILES ${metainfo_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT desktop)

# The man page, compressed as Debian keeps them (-n: no name or time inside, the same bytes
# each time).
configure_file(${sdl_dir}/ninefold.6.in ${CMAKE_CURRENT_BINARY_DIR}/ninefold.6 @ONLY)
execute_process(COMMAND gzip -9nc ${CMAKE_CURRENT_BINARY_DIR}/ninefold.6
                OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/ninefold.6.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ninefold.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
        COMPONENT desktop)

set(CPACK_PACKAGE_NAME ninefold)
set(CPACK_PACKAGE_VENDOR "The Ninefold developers")
set(CPACK_PACKAGE_CONTACT "The Ninefold developers <developers@ninefold.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: line up five balls of one colour")
# Debian's extended description, in lines that fit a terminal.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Balls of up to eight colours lie on a nine by nine board. Move a ball along\n"
       "a route of free cells: five or more balls of one colour in a row vanish and\n"
       "score. Three difficulties, undo, save slots, best scores, English and\n"
       "Russian.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${NINEFOLD_HOMEPAGE})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # ninefold_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the linked libraries, by dpkg-shlibdeps
# What the program opens at run time rather than links: the font it reads from NINEFOLD_FONT.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)

# The program reads its font at the path it was built with: a package of a build whose
# fontconfig found DejaVu Sans elsewhere would not find it where fonts-dejavu-core puts it.
set(CPACK_NINEFOLD_FONT ${NINEFOLD_FONT})
set(CPACK_NINEFOLD_DEBIAN_FONT ${NINEFOLD_DEBIAN_FONT})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/check_package_font.cmake)

include(CPack)
