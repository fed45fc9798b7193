# Fails when a source of one layer includes a header of a layer it must not see.
#   FOLDER     the layer's folder (absolute)
#   FORBIDDEN  the top folders under src/ (or include folders such as QtWidgets) whose headers it
#              must not include, separated by "|"; quoted, bracketed and relative includes count
#   LAYER      the layer's name, for the message
#   STAMP      the file written when the check passes
file(GLOB_RECURSE sources "${FOLDER}/*.cpp" "${FOLDER}/*.h")
set(offences "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](\\.\\./)*(${FORBIDDEN})/")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH shown "${FOLDER}/.." "${source}")
    string(STRIP "${line}" line)
    string(APPEND offences "  ${shown}: ${line}\n")
  endforeach()
endforeach()
if(offences)
  message(FATAL_ERROR "${LAYER} includes headers of a layer it must not see (${FORBIDDEN}):\n${offences}")
endif()
file(WRITE "${STAMP}" "")
