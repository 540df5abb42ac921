# Copies the program folder's files from SOURCE to TARGET, each only when it
# differs, leaving out the files named in KEEP (relative paths separated by
# "|"): those are staged by stage_user_file.cmake, which never overwrites a
# user's own.
#   cmake -DSOURCE=... -DTARGET=... -DKEEP=a|b -P stage_resources.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var SOURCE TARGET)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "stage_resources.cmake needs -D${var}=...")
  endif()
endforeach()
string(REPLACE "|" ";" keep "${KEEP}")
file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(file IN LISTS files)
  if(file IN_LIST keep)
    continue()
  endif()
  get_filename_component(folder "${TARGET}/${file}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}/${file}" "${TARGET}/${file}" ONLY_IF_DIFFERENT)
endforeach()
