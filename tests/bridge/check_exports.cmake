# Checks the bridge library's dynamic symbol table and dependencies.
# Arguments: -DLIBRARY=<path> -DNM=<nm> -DOBJDUMP=<objdump>
set(expected CloseC2 Error_Msg Init Max_Value Min_Value Read_Buff Set_File_Nm Sig_Name
  Sig_Rate Tot_Channels)

execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(names)
foreach(line ${lines})
  string(REGEX REPLACE "^.* " "" name "${line}")
  list(APPEND names ${name})
endforeach()
list(SORT names)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "exports are\n  ${names}\nexpected\n  ${expected}")
endif()

execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE headers RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${LIBRARY}")
endif()
if(headers MATCHES "NEEDED[ \t]+[^\n]*xxdriver")
  message(FATAL_ERROR "the library links the driver")
endif()
if(headers MATCHES "(RPATH|RUNPATH)[ \t]+([^\n]*)")
  message(FATAL_ERROR "the library adds a search folder: ${CMAKE_MATCH_2}")
endif()
