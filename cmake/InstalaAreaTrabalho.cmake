# Install step: the desktop entries, the suite's icon and the MIME type of its backups, taken
# from the shared files just installed (share/mirel/area_de_trabalho), with their paths pointing
# into the prefix. The updater writes the same files from the same templates after an update.
set(_prefixo "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(_modelos "${_prefixo}/share/mirel/area_de_trabalho")
# Exec takes the path quoted (a prefix may hold blanks): inside the quotes " ` $ \ are escaped,
# then every backslash of the value is doubled as in any desktop entry string.
string(REPLACE "\\" "\\\\" _icone "${CMAKE_INSTALL_PREFIX}")
set(_exec "${CMAKE_INSTALL_PREFIX}")
foreach(_c "\\" "\"" "`" "$")
  string(REPLACE "${_c}" "\\${_c}" _exec "${_exec}")
endforeach()
string(REPLACE "\\" "\\\\" _exec "${_exec}")
file(GLOB _entradas "${_modelos}/*.desktop")
foreach(_e ${_entradas})
  file(READ "${_e}" _texto)
  string(REPLACE "@PREFIXO_EXEC@" "${_exec}" _texto "${_texto}")
  string(REPLACE "@PREFIXO@" "${_icone}" _texto "${_texto}")
  get_filename_component(_nome "${_e}" NAME)
  message(STATUS "Installing: ${_prefixo}/share/applications/${_nome}")
  file(WRITE "${_prefixo}/share/applications/${_nome}" "${_texto}")
endforeach()
file(INSTALL "${_modelos}/mirel.svg" DESTINATION "${_prefixo}/share/icons/hicolor/scalable/apps")
file(INSTALL "${_modelos}/mirel-backup.xml" DESTINATION "${_prefixo}/share/mime/packages")
