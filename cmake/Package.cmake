# Installation and the Debian package. The programs go to bin/, the
# shipped files to share/numerika/ (where an installed program looks for
# them, from its own directory), the manual page compressed to
# share/man/man1/ with a link for each program it describes, the bash
# completion and the changelog. "cpack -G DEB" packs the same, stripped;
# scripts/package builds it in Release and checks it.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/Licence.cmake)

install(TARGETS numerika nummain numprint numsort numlex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/numerika.scr data/words.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/numerika)
install(FILES packaging/bash-completion/numerika DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The manual page with the version filled in, compressed as Debian ships
# manual pages and the changelog (-n: no time stamp, so the same sources
# give the same bytes). The other programs are named in its NAME line and
# reach it through links.
find_program(GZIP gzip REQUIRED)
set(pages ${CMAKE_BINARY_DIR}/man)
configure_file(man/numerika.1 ${pages}/numerika.1 @ONLY)
add_custom_command(OUTPUT ${pages}/numerika.1.gz
                   COMMAND ${GZIP} -9nc ${pages}/numerika.1 > ${pages}/numerika.1.gz
                   DEPENDS ${pages}/numerika.1 VERBATIM)
add_custom_command(OUTPUT ${pages}/changelog.gz
                   COMMAND ${GZIP} -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${pages}/changelog.gz
                   DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(compressed_docs ALL DEPENDS ${pages}/numerika.1.gz ${pages}/changelog.gz)
foreach(prog nummain numprint numsort numlex)
  file(CREATE_LINK numerika.1.gz ${pages}/${prog}.1.gz SYMBOLIC)
  install(FILES ${pages}/${prog}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${pages}/numerika.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${pages}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME numerika)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(NUMERIKA_MAINTAINER "Numerika project <maintainers@numerika.org>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${NUMERIKA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NUMERIKA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-screen data base for the numerical analysis of words")
# The long description; CPack puts the summary above it and indents its
# lines as the control file wants them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Numerika sums the letter values of words typed in a Latin
transliteration of Hebrew, Greek or Enochian (Hebrew with normal and
final-letter values, Greek, and four Enochian systems), stores them with
their meaning, a location and comment lines, and finds them again by
word, by any value or by meaning, the nearest entry shown when nothing
matches exactly.

It runs in an 80 x 25 colour text terminal with keyboard and mouse, over
plain fixed-record files, and prints listings to a file or a printer.
The commands numerika value, find, pairs, stats, export, import, check and
init work on a data base from the shell. With the Strong's dictionaries installed, a
new data base holds their Hebrew and Greek words as well.")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
