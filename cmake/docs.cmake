# Run by the install step (cmake/install.cmake), with the install prefix of
# that moment: writes the manual naming the documentation folder under that
# prefix, and README.md and design.md with links only to files installed
# beside them.
foreach(dir DOCDIR MANDIR)
  if(IS_ABSOLUTE "${KORIDO_${dir}}")
    set(${dir} "${KORIDO_${dir}}")
  else()
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${KORIDO_${dir}}")
  endif()
endforeach()
file(MAKE_DIRECTORY "${KORIDO_STAGE_DIR}")

# The source tree's manual names the Debian package's folder. On Windows
# the manuals are text beside the programs, naming the folders beside them.
file(READ "${KORIDO_SOURCE_DIR}/doc/korido.1" text)
if(KORIDO_SZOVEG)
  string(REPLACE "/usr/share/doc/korido/" "" text "${text}")
  string(REPLACE "/usr/share/doc/korido" "." text "${text}")
else()
  string(REPLACE "/usr/share/doc/korido" "${DOCDIR}" text "${text}")
endif()
file(WRITE "${KORIDO_STAGE_DIR}/korido.1" "${text}")
if(NOT KORIDO_SZOVEG)
  file(INSTALL "${KORIDO_STAGE_DIR}/korido.1" DESTINATION "${MANDIR}/man1")
elseif(KORIDO_GROFF)
  foreach(page "${KORIDO_STAGE_DIR}/korido.1" "${KORIDO_SOURCE_DIR}/doc/korido-ellenor.1"
               "${KORIDO_SOURCE_DIR}/doc/korido-bevitel.1" "${KORIDO_SOURCE_DIR}/doc/korido-rangsor.1")
    get_filename_component(name "${page}" NAME_WE)
    execute_process(COMMAND "${KORIDO_GROFF}" -man -Tascii -P-c -P-b -P-o -P-u "${page}"
                    OUTPUT_FILE "${KORIDO_STAGE_DIR}/${name}.txt" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "groff could not render ${page}")
    endif()
    file(INSTALL "${KORIDO_STAGE_DIR}/${name}.txt" DESTINATION "${DOCDIR}")
  endforeach()
endif()

# Links of the source tree as they read once installed: to the file's
# installed name, or, for what is not installed, the text alone.
function(korido_notes source)
  file(READ "${KORIDO_SOURCE_DIR}/${source}" text)
  foreach(link IN LISTS ARGN)
    string(REPLACE "=" ";" pair "${link}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    if(to STREQUAL "-")
      string(REGEX REPLACE "\\[([^]]*)\\]\\(${from}\\)" "\\1 in the source tree" text "${text}")
    else()
      string(REPLACE "](${from})" "](${to})" text "${text}")
    endif()
  endforeach()
  get_filename_component(name "${source}" NAME)
  file(WRITE "${KORIDO_STAGE_DIR}/${name}" "${text}")
  file(INSTALL "${KORIDO_STAGE_DIR}/${name}" DESTINATION "${DOCDIR}")
  # The install's manifest (what uninstall removes) is kept by the caller.
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()
korido_notes(README.md doc/design.md=design.md LICENSE=copyright doc/testing.md=- bench/README.md=-)
korido_notes(doc/design.md ../README.md=README.md ../bench/README.md=-)
