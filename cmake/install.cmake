# Install layout; the Debian package (debian/) installs through it too.
include(GNUInstallDirs)

install(TARGETS korido RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/korido.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES examples/verseny.txt examples/lassu.txt examples/hibas.txt examples/ures.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES doc/copyright doc/design.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
