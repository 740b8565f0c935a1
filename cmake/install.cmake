# Install layout; the Debian package (debian/) installs through it too.
include(GNUInstallDirs)

install(TARGETS korido korido-ellenor korido-bevitel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/korido-ellenor.1 doc/korido-bevitel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES examples/verseny.txt examples/lassu.txt examples/hibas.txt examples/ures.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual names the folder of the examples and notes, and the notes link
# to each other: both are written when they are installed, for the prefix
# they go to (also one given by cmake --install --prefix).
install(CODE "set(KORIDO_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
set(KORIDO_STAGE_DIR \"${PROJECT_BINARY_DIR}/installed-docs\")
set(KORIDO_DOCDIR \"${CMAKE_INSTALL_DOCDIR}\")
set(KORIDO_MANDIR \"${CMAKE_INSTALL_MANDIR}\")")
install(SCRIPT cmake/docs.cmake)

# Removes what the last install put in place, as its manifest lists it.
add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -DKORIDO_MANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
                                    -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
                  COMMENT "Removing the files of the last install")
