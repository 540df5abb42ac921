# Each test program runs as a few processes, each taking its share of the
# program's tests in their declared order. Every test must already pass
# beside the others in one process (the stress runs repeat them shuffled);
# what a process per test adds is only its start-up, which is most of a
# short test's time and most of all in the sanitizer build.
#
# Beside the shards every test has an entry of its own, `program:Suite.Test`,
# that reports the verdict its shard left (see test_verdicts.py): CTest's
# summary of a failing run names the failing tests, and `ctest -R` with a
# test's name runs that test alone.
set(SENVORA_TEST_SHARDS 4 CACHE STRING "Processes each test program's tests are split over")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(SENVORA_TEST_VERDICT_DIR ${CMAKE_BINARY_DIR}/test-verdicts)

# What the run's entries reported, emptied before them; after them the
# report fails a run whose every entry skipped (a `ctest -R` on an X-round
# test without its X server), so that it is not taken for a pass.
set(SENVORA_TEST_PICKED_DIR ${CMAKE_BINARY_DIR}/test-picked)
add_test(NAME picked/clear COMMAND ${CMAKE_COMMAND} -E rm -rf ${SENVORA_TEST_PICKED_DIR})
set_tests_properties(picked/clear PROPERTIES FIXTURES_SETUP picked_verdicts)
add_test(NAME picked/report
         COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/cmake/test_verdicts.py --report ${SENVORA_TEST_PICKED_DIR})
set_tests_properties(picked/report PROPERTIES FIXTURES_CLEANUP picked_verdicts)

function(senvora_add_test_shards target)
  set(verdicts ${SENVORA_TEST_VERDICT_DIR}/${target})
  set(writer ${CMAKE_SOURCE_DIR}/tests/fixtures/verdicts/verdict_writer.cpp)
  target_sources(${target} PRIVATE ${writer})
  set_source_files_properties(${writer} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

  # A run forgets the last run's verdicts first, so that no entry reads one.
  add_test(NAME ${target}/clear COMMAND ${CMAKE_COMMAND} -E rm -rf ${verdicts})
  set_tests_properties(${target}/clear PROPERTIES FIXTURES_SETUP ${target}_verdicts)
  foreach(i RANGE 1 ${SENVORA_TEST_SHARDS})
    math(EXPR index "${i} - 1")
    add_test(NAME ${target}/${i} COMMAND ${target})
    set_tests_properties(${target}/${i} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${SENVORA_TEST_SHARDS};GTEST_SHARD_INDEX=${index};SENVORA_TEST_VERDICTS=${verdicts}"
      FIXTURES_REQUIRED "${target}_verdicts;staged_program_folder"
      TIMEOUT 900)
  endforeach()

  # The entries are declared from the program's own list of its tests,
  # written again each time it is linked: building one program is enough
  # for `ctest -R` to find its tests.
  set(entries ${CMAKE_CURRENT_BINARY_DIR}/${target}_entries.cmake)
  set(script ${CMAKE_SOURCE_DIR}/cmake/test_verdicts.py)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND Python3::Interpreter ${script} $<TARGET_FILE:${target}> ${entries} ${verdicts}
            ${SENVORA_TEST_PICKED_DIR}/${target} ${SENVORA_TEST_SHARDS}
    COMMENT "Listing the tests of ${target}"
    VERBATIM)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(WRITE ${include} "if(EXISTS \"${entries}\")\n  include(\"${entries}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
