# Install layout; the Debian package (debian/) installs through it too, and
# the Windows zip (CPack) takes the same files laid flat beside korido.exe.
if(WIN32)
  set(CMAKE_INSTALL_BINDIR .)
  set(CMAKE_INSTALL_DOCDIR .)
endif()
include(GNUInstallDirs)

install(TARGETS korido korido-ellenor korido-bevitel korido-rangsor korido-javito RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(WIN32)
  # Windows has no man: the manuals go as text, when groff is there to
  # render them. The text files, the examples among them, get CR LF line
  # ends there (cmake/docs.cmake), which every Windows editor reads.
  find_program(KORIDO_GROFF groff)
  if(NOT KORIDO_GROFF)
    message(STATUS "groff not found: the manuals are left out of the install and the zip")
  endif()
  # The README's batch file, for a folder of data files.
  install(FILES examples/mind.bat DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
  # The README's term from a workbook: binary, as it is.
  install(FILES examples/futamok.xlsx DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
else()
  install(FILES doc/copyright doc/gyors.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES examples/verseny.txt examples/lassu.txt examples/hibas.txt examples/ures.txt examples/futamok.xlsx
          DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
  install(FILES doc/korido-ellenor.1 doc/korido-bevitel.1 doc/korido-rangsor.1 doc/korido-javito.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# korido.html is built by emscripten in a tree of its own (cmake/web.cmake);
# given here, the install and the Windows zip carry it as it is: in the zip
# beside the programs, elsewhere in share/korido/, with the program's data
# rather than its notes, which a system may leave out.
set(KORIDO_WEB_OLDAL "" CACHE FILEPATH "korido.html from emcmake cmake -S . -B build-web, for the install and the zip to carry")
if(KORIDO_WEB_OLDAL)
  if(NOT EXISTS "${KORIDO_WEB_OLDAL}")
    message(FATAL_ERROR "KORIDO_WEB_OLDAL: no ${KORIDO_WEB_OLDAL} (cmake --build build-web first)")
  endif()
  if(WIN32)
    install(FILES "${KORIDO_WEB_OLDAL}" DESTINATION .)
  else()
    install(FILES "${KORIDO_WEB_OLDAL}" DESTINATION ${CMAKE_INSTALL_DATADIR}/korido)
  endif()
endif()

# The manual names the folder of the examples and notes, and the notes link
# to each other: both are written when they are installed, for the prefix
# they go to (also one given by cmake --install --prefix).
install(CODE "set(KORIDO_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
set(KORIDO_STAGE_DIR \"${PROJECT_BINARY_DIR}/installed-docs\")
set(KORIDO_DOCDIR \"${CMAKE_INSTALL_DOCDIR}\")
set(KORIDO_MANDIR \"${CMAKE_INSTALL_MANDIR}\")
set(KORIDO_SZOVEG \"${WIN32}\")
set(KORIDO_GROFF \"${KORIDO_GROFF}\")")
install(SCRIPT cmake/docs.cmake)

# Removes what the last install put in place, as its manifest lists it.
add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -DKORIDO_MANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
                                    -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
                  COMMENT "Removing the files of the last install")

# cmake --build build-windows --target package: korido-VERSION-win64.zip,
# the programs (linked statically) with the notes, the manuals as text and
# the examples, in one folder.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME korido)
set(CPACK_PACKAGE_VENDOR "The korido developers")
if(WIN32)
  set(CPACK_SYSTEM_NAME win64)
endif()
set(CPACK_PACKAGE_FILE_NAME "korido-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}")
set(CPACK_OUTPUT_FILE_PREFIX "${PROJECT_BINARY_DIR}")
# cmake --build build-windows --target package_source: the sources as a
# zip beside it, for students who build with a compiler of their own.
set(CPACK_SOURCE_GENERATOR ZIP)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "korido-${PROJECT_VERSION}-forras")
# CPack writes the patterns into its config file as they stand, where a
# backslash must be doubled again to reach the regular expression.
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "~$")
include(CPack)
