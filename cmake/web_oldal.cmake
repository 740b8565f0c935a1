# Puts the script SZKRIPT into the page OLDAL in place of its marker, as KI.
file(READ "${OLDAL}" oldal)
file(READ "${SZKRIPT}" szkript)
string(FIND "${szkript}" "</script" zaro)
if(NOT zaro EQUAL -1)
  message(FATAL_ERROR "${SZKRIPT} holds </script, which would end the page's script")
endif()
string(REPLACE "/*KORIDO_MODUL*/" "${szkript}" oldal "${oldal}")
file(WRITE "${KI}" "${oldal}")
