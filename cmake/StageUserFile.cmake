# senvora_stage_user_file(<name> <source> <target>)
# Adds the target <name>, part of every build and of the program folder,
# that stages <source> as <target> unless the user has a file of their own
# there (one the program or the user wrote): <target> is written only when it
# is absent or still the copy staged last, so a rebuild never overwrites a
# user's settings, layout or texts but does bring a changed default to a
# folder that still has the old one.
set(SENVORA_STAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/stage_user_file.cmake)

function(senvora_stage_user_file name source target)
  set(stamp ${CMAKE_BINARY_DIR}/staged-stamps/${name}.sha256)
  add_custom_target(${name} ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DTARGET=${target} -DSTAMP=${stamp} -P ${SENVORA_STAGE_SCRIPT}
    DEPENDS ${source}
    VERBATIM)
  add_dependencies(program_folder ${name})
endfunction()
