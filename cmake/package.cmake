# Install layout and the Debian package.
include(GNUInstallDirs)

install(TARGETS korido RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/korido.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES examples/verseny.txt examples/lassu.txt examples/hibas.txt examples/ures.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(KORIDO_MAINTAINER "The korido developers <korido@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korido)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "name the racer with the most laps below 90 in lap-time tables")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "korido reads the names of data files from the first line of standard
input. Each file holds a table of racers and their integer lap times; for
every file korido prints the number of the racer who ran the most laps
below 90, or that nobody ran one. Faulty and empty files are reported on
standard error and the run goes on. The reader streams the file, so tables
of hundreds of megabytes take little more memory than the table itself.")
set(CPACK_PACKAGE_CONTACT "${KORIDO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KORIDO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian wants the manual page and the changelog compressed in the package;
# the plain install keeps the page as it is.
set(KORIDO_CHANGELOG ${PROJECT_BINARY_DIR}/changelog)
configure_file(doc/changelog.in ${KORIDO_CHANGELOG} @ONLY)
configure_file(cmake/deb-staging.cmake.in ${PROJECT_BINARY_DIR}/deb-staging.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/deb-staging.cmake)
include(CPack)
