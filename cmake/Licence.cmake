# The licence in an installed tree and in the Debian package: the copyright
# file where Debian looks for it (share/doc/numerika/copyright), and the
# dictionaries the lexicon reads recommended beside the package.
include(GNUInstallDirs)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "sword-dict-strongs-hebrew, sword-dict-strongs-greek, sword-text-kjv")
