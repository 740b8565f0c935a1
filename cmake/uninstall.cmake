# cmake --build build --target uninstall: removes every file that the last
# install into build/ recorded in its manifest, and nothing else; then the
# folders of korido's own (share/doc/korido and the ones below it) that
# this left empty. Folders others' files may share (bin, share/man) stay.
if(NOT EXISTS "${KORIDO_MANIFEST}")
  message(FATAL_ERROR "nothing to remove: ${KORIDO_MANIFEST} does not exist (install first)")
endif()
file(STRINGS "${KORIDO_MANIFEST}" files)
foreach(f IN LISTS files)
  if(EXISTS "$ENV{DESTDIR}${f}" OR IS_SYMLINK "$ENV{DESTDIR}${f}")
    message(STATUS "Removing $ENV{DESTDIR}${f}")
    file(REMOVE "$ENV{DESTDIR}${f}")
  endif()
  get_filename_component(dir "$ENV{DESTDIR}${f}" DIRECTORY)
  list(APPEND dirs "${dir}")
endforeach()
# Deepest first, each folder and its parents while they are empty and
# korido's own: from the last folder named korido down.
list(REMOVE_DUPLICATES dirs)
list(SORT dirs ORDER DESCENDING)
foreach(dir IN LISTS dirs)
  string(FIND "${dir}" "/korido" sajat REVERSE)
  while(NOT sajat EQUAL -1 AND IS_DIRECTORY "${dir}")
    string(LENGTH "${dir}" hossz)
    file(GLOB left "${dir}/*" "${dir}/.*")
    if(left OR hossz LESS_EQUAL sajat)
      break()
    endif()
    message(STATUS "Removing the empty folder ${dir}")
    file(REMOVE "${dir}")
    file(REMOVE_RECURSE "${dir}")
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
endforeach()
