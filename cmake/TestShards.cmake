# Each test program runs as a few processes, each taking its share of the
# program's tests in their declared order. Every test must already pass
# beside the others in one process (the stress runs repeat them shuffled);
# what a process per test adds is only its start-up, which is most of a
# short test's time and most of all in the sanitizer build.
set(SENVORA_TEST_SHARDS 4 CACHE STRING "Processes each test program's tests are split over")

function(senvora_add_test_shards target)
  foreach(i RANGE 1 ${SENVORA_TEST_SHARDS})
    math(EXPR index "${i} - 1")
    add_test(NAME ${target}/${i} COMMAND ${target})
    set_tests_properties(${target}/${i} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${SENVORA_TEST_SHARDS};GTEST_SHARD_INDEX=${index}"
      TIMEOUT 900)
  endforeach()
endfunction()
