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

# A text file installed as it is, or on Windows with CR LF line ends so
# that Notepad shows its lines; under the name given last, where given.
function(korido_text source dest)
  get_filename_component(name "${source}" NAME)
  if(ARGC GREATER 2)
    set(name "${ARGV2}")
  endif()
  file(READ "${source}" text)
  if(KORIDO_SZOVEG)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    # Text with accents begins with UTF-8's byte order mark, which tells
    # every Windows editor (an older Notepad too) the encoding; plain ASCII
    # (the example tables korido reads) is left as it is.
    string(REGEX MATCH "[^\t\r\n -~]" accent "${text}")
    if(accent)
      string(ASCII 239 187 191 bom)
      string(PREPEND text "${bom}")
    endif()
  endif()
  file(WRITE "${KORIDO_STAGE_DIR}/${name}" "${text}")
  file(INSTALL "${KORIDO_STAGE_DIR}/${name}" DESTINATION "${dest}")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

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
               "${KORIDO_SOURCE_DIR}/doc/korido-bevitel.1" "${KORIDO_SOURCE_DIR}/doc/korido-rangsor.1"
               "${KORIDO_SOURCE_DIR}/doc/korido-javito.1")
    get_filename_component(name "${page}" NAME_WE)
    # In UTF-8, which has every accented letter the pages spell; groff's
    # hyphen (U+2010) back to the ASCII one, which a command copied from
    # the page needs.
    execute_process(COMMAND "${KORIDO_GROFF}" -man -Tutf8 -P-c -P-b -P-o -P-u "${page}"
                    OUTPUT_VARIABLE text RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "groff could not render ${page}")
    endif()
    string(ASCII 226 128 144 hyphen)
    string(REPLACE "${hyphen}" "-" text "${text}")
    file(WRITE "${KORIDO_STAGE_DIR}/${name}.txt" "${text}")
    korido_text("${KORIDO_STAGE_DIR}/${name}.txt" "${DOCDIR}")
  endforeach()
endif()
if(KORIDO_SZOVEG)
  korido_text("${KORIDO_SOURCE_DIR}/LICENSE" "${DOCDIR}" LICENSE.txt)
  korido_text("${KORIDO_SOURCE_DIR}/doc/copyright" "${DOCDIR}" copyright)
  korido_text("${KORIDO_SOURCE_DIR}/doc/gyors.md" "${DOCDIR}" GYORS.txt)
  file(MAKE_DIRECTORY "${KORIDO_STAGE_DIR}/examples")
  foreach(example verseny lassu hibas ures)
    korido_text("${KORIDO_SOURCE_DIR}/examples/${example}.txt" "${DOCDIR}/examples" "examples/${example}.txt")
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
  # On Windows the README is a .txt file, which Notepad opens.
  if(KORIDO_SZOVEG AND name STREQUAL "README.md")
    set(name README.txt)
  endif()
  file(WRITE "${KORIDO_STAGE_DIR}/notes-${name}" "${text}")
  korido_text("${KORIDO_STAGE_DIR}/notes-${name}" "${DOCDIR}" "${name}")
  # The install's manifest (what uninstall removes) is kept by the caller.
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()
if(KORIDO_SZOVEG)
  korido_notes(README.md doc/design.md=design.md LICENSE=copyright doc/gyors.md=GYORS.txt doc/testing.md=-
               bench/README.md=-)
else()
  korido_notes(README.md doc/design.md=design.md LICENSE=copyright doc/gyors.md=gyors.md doc/testing.md=-
               bench/README.md=-)
endif()
if(KORIDO_SZOVEG)
  korido_notes(doc/design.md ../README.md=README.txt ../bench/README.md=- testing.md=-)
else()
  korido_notes(doc/design.md ../README.md=README.md ../bench/README.md=- testing.md=-)
endif()
