# Fingerpalaver installed like a desktop program, under any prefix:
#   bin/fingerpalaver                      the launcher (packaging/fingerpalaver.in)
#   lib/fingerpalaver/fingerpalaver        the program itself
#   lib/fingerpalaver/fingerpalaver-deliver   its copying of the delivered files
#   share/fingerpalaver/                   the delivered files of assets/
#   share/applications/fingerpalaver.desktop
#   share/icons/hicolor/SxS/apps/fingerpalaver.png
#   share/doc/fingerpalaver/README.md
# and the Debian package of all that (`make package`, CPack's DEB generator).

# Installing takes what is built and builds nothing: `make package` builds
# first, and the package test that runs cpack beside the other tests never
# relinks a program they are running.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(FP_INSTALL_BIN bin)
set(FP_INSTALL_PROGRAM lib/fingerpalaver)
set(FP_INSTALL_DATA share/fingerpalaver)
set(FP_ICON_SIZES 16 32 48 64 128 256)

# The launcher finds the rest from its own folder.
file(RELATIVE_PATH FP_LAUNCHER_TO_PROGRAM /${FP_INSTALL_BIN} /${FP_INSTALL_PROGRAM}/fingerpalaver)
file(RELATIVE_PATH FP_LAUNCHER_TO_DELIVER /${FP_INSTALL_BIN}
  /${FP_INSTALL_PROGRAM}/fingerpalaver-deliver)
file(RELATIVE_PATH FP_LAUNCHER_TO_DATA /${FP_INSTALL_BIN} /${FP_INSTALL_DATA})
set(FP_VERSION ${PROJECT_VERSION})
configure_file(${CMAKE_CURRENT_LIST_DIR}/fingerpalaver.in
  ${PROJECT_BINARY_DIR}/packaging/fingerpalaver @ONLY)

install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/fingerpalaver DESTINATION ${FP_INSTALL_BIN})
if(TARGET fingerpalaver)
  install(TARGETS fingerpalaver RUNTIME DESTINATION ${FP_INSTALL_PROGRAM})
endif()
install(TARGETS fingerpalaver-deliver RUNTIME DESTINATION ${FP_INSTALL_PROGRAM})

# Every file at the top of assets/ is delivered (assets/src/ holds their
# sources); palvrd.ini is the user's and never is.
file(GLOB FP_DELIVERED_FILES LIST_DIRECTORIES false CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/assets/*)
list(FILTER FP_DELIVERED_FILES EXCLUDE REGEX "/palvrd\\.ini$")
install(FILES ${FP_DELIVERED_FILES} DESTINATION ${FP_INSTALL_DATA})

install(FILES ${CMAKE_CURRENT_LIST_DIR}/fingerpalaver.desktop DESTINATION share/applications)
foreach(size ${FP_ICON_SIZES})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/fingerpalaver-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME fingerpalaver.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/fingerpalaver)

# ---- The Debian package -----------------------------------------------------

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fingerpalaver)
set(CPACK_PACKAGE_VENDOR "the Fingerpalaver authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "tutor for the American Sign Language manual alphabet")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the Fingerpalaver authors")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The description's long part; CPack puts the summary before it and indents
# its lines as the control file wants them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Fingerpalaver draws the hand shape of every letter and digit you type,
fingerspells a text file at the pace you choose, quizzes you on letters
and on signed words, and shows a small dictionary of signs with their
descriptions, in the look of a 640 x 350, 16-colour screen.

Each user runs it in a folder of their own, ~/.local/share/fingerpalaver,
where the settings are kept.")
# dpkg-shlibdeps finds the runtime packages of what the program links
# (libsdl2-2.0-0, libcups2, the C and C++ libraries; libpng16-16 only in
# builds that link it: the release program writes no PNG). Where it is
# missing, the packages are named, libpng among them to be safe.
find_program(FP_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(FP_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libcups2, libpng16-16, libstdc++6, libgcc-s1, libc6")
endif()
include(CPack)
