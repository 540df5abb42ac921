# Runs the staging script through the cases a user meets across rebuilds.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(source "${WORK}/source.txt")
set(target "${WORK}/folder/config/staged.txt")
set(stamp "${WORK}/stamps/staged.sha256")

function(stage)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE=${source} -DTARGET=${target} -DSTAMP=${stamp} -P "${SCRIPT}"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the staging script failed: ${rc}")
  endif()
endfunction()

function(expect what text)
  file(READ "${target}" got)
  if(NOT got STREQUAL text)
    message(FATAL_ERROR "${what}: the staged file holds '${got}', expected '${text}'")
  endif()
endfunction()

file(WRITE "${source}" "defaults 1")
stage()
expect("absent: staged" "defaults 1")

file(WRITE "${source}" "defaults 2")
stage()
expect("still the staged copy: brought up to date" "defaults 2")

stage()
expect("nothing changed: left as it is" "defaults 2")

file(WRITE "${target}" "the user's own")
file(WRITE "${source}" "defaults 3")
stage()
expect("written by the user: kept" "the user's own")
stage()
expect("kept at every rebuild" "the user's own")

file(REMOVE "${target}")
stage()
expect("removed by the user: staged again" "defaults 3")
message(STATUS "staging: all cases pass")
