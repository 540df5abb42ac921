# Each test program runs as a few processes, each taking its share of the
# program's tests in their declared order. Every test must already pass
# beside the others in one process (the stress runs repeat them shuffled);
# what a process per test adds is only its start-up, which is most of a
# short test's time and most of all in the sanitizer build.
#
# Beside the shards every test has an entry of its own, named
# `program:Suite.Test`, that reports what its shard found (see
# test_verdicts.py): CTest's summary of a failing run names the failing
# tests, and `ctest -R Suite.Test` runs one test alone.
set(SENVORA_TEST_SHARDS 4 CACHE STRING "Processes each test program's tests are split over")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(SENVORA_TEST_VERDICTS ${CMAKE_SOURCE_DIR}/cmake/test_verdicts.py)
set(SENVORA_TEST_VERDICT_DIR ${CMAKE_BINARY_DIR}/test-verdicts)

function(senvora_add_test_shards target)
  # A run forgets the last run's verdicts first, so that no entry reads one.
  add_test(NAME ${target}/clear
           COMMAND Python3::Interpreter ${SENVORA_TEST_VERDICTS} clear $<TARGET_FILE:${target}> ${SENVORA_TEST_VERDICT_DIR})
  set_tests_properties(${target}/clear PROPERTIES FIXTURES_SETUP ${target}_verdicts)
  foreach(i RANGE 1 ${SENVORA_TEST_SHARDS})
    math(EXPR index "${i} - 1")
    add_test(NAME ${target}/${i} COMMAND ${target})
    set_tests_properties(${target}/${i} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${SENVORA_TEST_SHARDS};GTEST_SHARD_INDEX=${index};GTEST_OUTPUT=json:${SENVORA_TEST_VERDICT_DIR}/${target}.${i}.json"
      FIXTURES_REQUIRED ${target}_verdicts
      TIMEOUT 900)
  endforeach()

  # The entries are declared from the program's own list of its tests,
  # written again each time it is linked.
  set(entries ${CMAKE_CURRENT_BINARY_DIR}/${target}_entries.cmake)
  add_custom_command(OUTPUT ${entries}
    COMMAND Python3::Interpreter ${SENVORA_TEST_VERDICTS} list $<TARGET_FILE:${target}> ${entries}
            ${SENVORA_TEST_VERDICT_DIR} ${SENVORA_TEST_SHARDS}
    DEPENDS ${target} ${SENVORA_TEST_VERDICTS}
    COMMENT "Listing the tests of ${target}"
    VERBATIM)
  add_custom_target(${target}_entries ALL DEPENDS ${entries})
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(WRITE ${include} "if(EXISTS \"${entries}\")\n  include(\"${entries}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
