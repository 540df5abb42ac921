# Fails when the program folder staged beside the test programs holds the
# note of the saves' temporary files: a test saved with the build's own
# program folder, so the folder a run of the program takes from the build
# names a test's file. Run with -DNOTE=<the note's path>.
if(EXISTS "${NOTE}")
  message(FATAL_ERROR "${NOTE} was written by a test: every test that saves gives itself a program folder of its own (fixtures::ProgramTest::UseOwnProgramFolder)")
endif()
