# Fingerpalaver installed like a desktop program, under any prefix (the
# folders are GNUInstallDirs', shown with their defaults):
#   bin/fingerpalaver                      the launcher (packaging/fingerpalaver.in)
#   libexec/fingerpalaver/fingerpalaver    the program itself
#   libexec/fingerpalaver/fingerpalaver-deliver   its copying of the delivered files
#   share/fingerpalaver/                   the delivered files of assets/
#   share/applications/fingerpalaver.desktop
#   share/icons/hicolor/SxS/apps/fingerpalaver.png
#   share/man/man1/fingerpalaver.1.gz
#   share/doc/fingerpalaver/               README.md, copyright (every licence)
# and the Debian package of all that (`make package`, CPack's DEB generator),
# which adds its changelog and lintian overrides.

set(FP_INSTALL_PROGRAM ${CMAKE_INSTALL_LIBEXECDIR}/fingerpalaver)
set(FP_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/fingerpalaver)
set(FP_ICON_SIZES 16 32 48 64 128 256)

# The launcher finds the rest from its own folder.
file(RELATIVE_PATH FP_LAUNCHER_TO_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_LIBEXECDIR}/fingerpalaver/fingerpalaver)
file(RELATIVE_PATH FP_LAUNCHER_TO_DELIVER ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_LIBEXECDIR}/fingerpalaver/fingerpalaver-deliver)
file(RELATIVE_PATH FP_LAUNCHER_TO_DATA ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_DATADIR}/fingerpalaver)
set(FP_VERSION ${PROJECT_VERSION})
configure_file(${CMAKE_CURRENT_LIST_DIR}/fingerpalaver.in
  ${PROJECT_BINARY_DIR}/packaging/fingerpalaver @ONLY)

install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/fingerpalaver DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS fingerpalaver fingerpalaver-deliver RUNTIME DESTINATION ${FP_INSTALL_PROGRAM})
# `install --strip` (and so the package) also drops the sections that only
# say which compiler made the programs, as Debian's dh_strip does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(name fingerpalaver fingerpalaver-deliver)
      set(program \"${FP_INSTALL_PROGRAM}/\${name}\")
      if(NOT IS_ABSOLUTE \"\${program}\")
        set(program \"\${CMAKE_INSTALL_PREFIX}/\${program}\")
      endif()
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${program}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

# Every file at the top of assets/ is delivered (assets/src/ holds their
# sources); palvrd.ini is the user's and never is.
file(GLOB FP_DELIVERED_FILES LIST_DIRECTORIES false CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/assets/*)
list(FILTER FP_DELIVERED_FILES EXCLUDE REGEX "/palvrd\\.ini$")
install(FILES ${FP_DELIVERED_FILES} DESTINATION ${FP_INSTALL_DATA})

install(FILES ${CMAKE_CURRENT_LIST_DIR}/fingerpalaver.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${FP_ICON_SIZES})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/fingerpalaver-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME fingerpalaver.png)
endforeach()

# The manual page and the Debian changelog go out compressed, as Debian wants
# them: gzip -9n (best compression, no name or time in the header).
find_program(FP_GZIP gzip REQUIRED)
function(fp_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${FP_GZIP} -9nc ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
endfunction()
set(FP_MANPAGE_GZ ${PROJECT_BINARY_DIR}/packaging/fingerpalaver.1.gz)
set(FP_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz)
configure_file(${CMAKE_CURRENT_LIST_DIR}/fingerpalaver.1 ${PROJECT_BINARY_DIR}/packaging/fingerpalaver.1 @ONLY)
fp_gzip(${PROJECT_BINARY_DIR}/packaging/fingerpalaver.1 ${FP_MANPAGE_GZ})
fp_gzip(${CMAKE_CURRENT_LIST_DIR}/changelog.Debian ${FP_CHANGELOG_GZ})
add_custom_target(fp_packaging_docs ALL DEPENDS ${FP_MANPAGE_GZ} ${FP_CHANGELOG_GZ})
install(FILES ${FP_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The licences: packaging/copyright, in Debian's machine-readable form, names
# each with its files and holds its text, taken from the project's LICENSE
# and from the licence files kept beside the two fonts drawn from outside.
function(fp_dep5_text text out)  # a licence's text as a DEP-5 field's lines
  string(STRIP "${text}" text)
  string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  string(REPLACE "\n \n" "\n .\n" text "${text}")
  string(REPLACE "\n \n" "\n .\n" text "${text}")
  set(${out} " ${text}" PARENT_SCOPE)
endfunction()
file(READ ${PROJECT_SOURCE_DIR}/LICENSE text)
string(FIND "${text}" "\n----" cut)
string(SUBSTRING "${text}" 0 ${cut} text)
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n" "" text "${text}")
fp_dep5_text("${text}" FP_LICENSE_EXPAT)
file(READ ${PROJECT_SOURCE_DIR}/kit/font8x14.LICENSE text)
string(FIND "${text}" "-----------------------------------------------------------\nSIL OPEN FONT LICENSE" cut)
string(SUBSTRING "${text}" ${cut} -1 text)
fp_dep5_text("${text}" FP_LICENSE_OFL)
file(READ ${PROJECT_SOURCE_DIR}/assets/src/font14.LICENSE text)
string(REGEX MATCH "\nLicense: bitstream-vera\n(( [^\n]*\n)+)" text "${text}")
set(FP_LICENSE_BITSTREAM_VERA "${CMAKE_MATCH_1}")
string(STRIP "${FP_LICENSE_BITSTREAM_VERA}" FP_LICENSE_BITSTREAM_VERA)
set(FP_LICENSE_BITSTREAM_VERA " ${FP_LICENSE_BITSTREAM_VERA}")
foreach(licence EXPAT OFL BITSTREAM_VERA)
  if(FP_LICENSE_${licence} STREQUAL " ")
    message(FATAL_ERROR "packaging/install.cmake: no text found for the licence ${licence}")
  endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${PROJECT_BINARY_DIR}/packaging/copyright @ONLY)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_BINARY_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# What only the Debian package carries (the component debian, which a plain
# install leaves out): its changelog and its notes to lintian.
install(FILES ${FP_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME fingerpalaver
  COMPONENT debian EXCLUDE_FROM_ALL)

# ---- The Debian package -----------------------------------------------------

# The package's version is the upstream version and Debian revision of the
# newest entry of packaging/changelog.Debian, as for any Debian package; its
# upstream part must be the project's version.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog.Debian FP_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT FP_CHANGELOG_TOP MATCHES "^fingerpalaver \\(([^-)]+)-([^)]+)\\) ")
  message(FATAL_ERROR "packaging/changelog.Debian: the first line names no version: ${FP_CHANGELOG_TOP}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog.Debian: its newest entry is for ${CMAKE_MATCH_1}, "
    "the project is ${PROJECT_VERSION}: add an entry")
endif()
set(FP_DEBIAN_REVISION ${CMAKE_MATCH_2})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fingerpalaver)
set(CPACK_PACKAGE_VENDOR "the Fingerpalaver authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "tutor for the American Sign Language manual alphabet")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# One package of everything a plain install installs, and the component debian.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${FP_DEBIAN_REVISION})
# The reserved .invalid domain: the package names no person and no mailbox.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Fingerpalaver authors <maintainers@fingerpalaver.invalid>")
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
# (libsdl2-2.0-0, libcups2, the C and C++ libraries). Where it is missing,
# they are named.
find_program(FP_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(FP_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libcups2, libstdc++6, libgcc-s1, libc6")
endif()
include(CPack)
