# The install into a scratch prefix, as a user's into $HOME/.local: the
# manual names the folders of that prefix, each of which exists; the
# installed notes link only to installed files; and the uninstall step
# removes every file again; the page, where the build has one, is installed
# as it was built. Installs only the default component, so that
# the build's own install_manifest.txt (what "uninstall" removes) is left
# alone. Run by CTest with KORIDO_BUILD_DIR, KORIDO_SOURCE_DIR and
# KORIDO_PREFIX.
file(REMOVE_RECURSE "${KORIDO_PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} -DCMAKE_INSTALL_PREFIX=${KORIDO_PREFIX}
                        -DCMAKE_INSTALL_COMPONENT=Unspecified -P ${KORIDO_BUILD_DIR}/cmake_install.cmake
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install into ${KORIDO_PREFIX} failed")
endif()

if(KORIDO_WINDOWS)
  # Laid flat, as in the zip: the programs, the notes, the examples, and
  # the manuals as text where groff rendered them, naming the folders
  # beside them.
  foreach(f korido.exe korido-ellenor.exe korido-bevitel.exe korido-rangsor.exe korido-javito.exe README.txt design.md LICENSE.txt examples/verseny.txt)
    if(NOT EXISTS "${KORIDO_PREFIX}/${f}")
      message(FATAL_ERROR "${f} was not installed")
    endif()
  endforeach()
  if(EXISTS "${KORIDO_PREFIX}/korido.txt")
    file(READ "${KORIDO_PREFIX}/korido.txt" text)
    string(FIND "${text}" "/usr/share/doc/korido" system)
    if(NOT system EQUAL -1)
      message(FATAL_ERROR "the installed manual names the system's folder")
    endif()
  endif()
else()
  # The companions and their manuals beside korido.
  foreach(f korido-ellenor korido-bevitel korido-rangsor korido-javito korido-ellenor.1 korido-bevitel.1 korido-rangsor.1 korido-javito.1)
    file(GLOB_RECURSE found "${KORIDO_PREFIX}/${f}")
    if(NOT found)
      message(FATAL_ERROR "${f} was not installed")
    endif()
  endforeach()

  file(GLOB_RECURSE manual "${KORIDO_PREFIX}/*/korido.1")
  if(NOT manual)
    message(FATAL_ERROR "no manual page was installed")
  endif()
  file(READ "${manual}" text)
  string(FIND "${text}" "/usr/share/doc/korido" system)
  if(NOT system EQUAL -1)
    message(FATAL_ERROR "the installed manual names the system's folder, not ${KORIDO_PREFIX}")
  endif()
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" prefix "${KORIDO_PREFIX}")
  string(REGEX MATCHALL "${prefix}/[^ \n]*" paths "${text}")
  if(NOT paths)
    message(FATAL_ERROR "the installed manual names no path under ${KORIDO_PREFIX}")
  endif()
  foreach(p IN LISTS paths)
    if(NOT EXISTS "${p}")
      message(FATAL_ERROR "the installed manual names ${p}, which was not installed")
    endif()
  endforeach()
endif()

# The page, where the build was given one, as it was given: beside the
# programs on Windows, elsewhere with the programs' data.
if(KORIDO_WEB_OLDAL)
  if(KORIDO_WINDOWS)
    set(oldal "${KORIDO_PREFIX}/korido.html")
  else()
    set(oldal "${KORIDO_PREFIX}/share/korido/korido.html")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${KORIDO_WEB_OLDAL}" "${oldal}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the page ${KORIDO_WEB_OLDAL} was not installed as ${oldal}")
  endif()
endif()

# On Windows the README is README.txt, which Notepad opens.
file(GLOB_RECURSE notes "${KORIDO_PREFIX}/*.md" "${KORIDO_PREFIX}/README.txt")
list(LENGTH notes count)
if(count LESS 2)
  message(FATAL_ERROR "the README and design.md were not both installed")
endif()
foreach(note IN LISTS notes)
  get_filename_component(dir "${note}" DIRECTORY)
  file(READ "${note}" text)
  # Brackets and semicolons would bend CMake's lists: link targets are
  # marked first and the rest is blanked.
  string(REPLACE "](" "@LINK@" text "${text}")
  string(REGEX REPLACE "[][;]" " " text "${text}")
  string(REGEX MATCHALL "@LINK@[^)#]+\\)" links "${text}")
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^@LINK@|\\)$" "" target "${link}")
    if(NOT target MATCHES "^[a-z]+:" AND NOT EXISTS "${dir}/${target}")
      message(FATAL_ERROR "${note} links to ${target}, which was not installed")
    endif()
  endforeach()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DKORIDO_MANIFEST=${KORIDO_BUILD_DIR}/install_manifest_Unspecified.txt
                        -P ${KORIDO_SOURCE_DIR}/cmake/uninstall.cmake
                RESULT_VARIABLE rc OUTPUT_QUIET)
file(GLOB_RECURSE left LIST_DIRECTORIES false "${KORIDO_PREFIX}/*")
if(NOT rc EQUAL 0 OR left)
  message(FATAL_ERROR "uninstall left ${left}")
endif()
file(GLOB_RECURSE folders LIST_DIRECTORIES true "${KORIDO_PREFIX}/*")
list(FILTER folders INCLUDE REGEX "/korido[^/]*$")
if(folders)
  message(FATAL_ERROR "uninstall left the empty folders ${folders}")
endif()
file(REMOVE_RECURSE "${KORIDO_PREFIX}")
message(STATUS "installed into and removed from ${KORIDO_PREFIX}: paths and links as installed")
