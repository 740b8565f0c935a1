# cmake --build build --target uninstall: removes every file that the last
# install into build/ recorded in its manifest, and nothing else; folders
# are left, as others' files may share them.
if(NOT EXISTS "${KORIDO_MANIFEST}")
  message(FATAL_ERROR "nothing to remove: ${KORIDO_MANIFEST} does not exist (install first)")
endif()
file(STRINGS "${KORIDO_MANIFEST}" files)
foreach(f IN LISTS files)
  if(EXISTS "$ENV{DESTDIR}${f}" OR IS_SYMLINK "$ENV{DESTDIR}${f}")
    message(STATUS "Removing $ENV{DESTDIR}${f}")
    file(REMOVE "$ENV{DESTDIR}${f}")
  endif()
endforeach()
