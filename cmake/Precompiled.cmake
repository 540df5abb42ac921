# Precompiled headers: Qt's widget headers, GoogleTest and the standard
# library take most of each file's compile time, and almost every file of the
# program and its tests includes them. One header is built per kind of
# target and shared with every target compiled with the same flags:
#   senvora_pch_library(target)       static libraries (-fPIC)
#   senvora_pch_library_test(target)  the tests' static library, with GoogleTest
#   senvora_pch_test(target)          test programs (-fPIE, the tests' own flags)
#   senvora_pch_program(target)       other programs such as the benchmarks
# The first target of a kind builds the header; the others reuse it.
option(SENVORA_PCH "Build with precompiled headers" ON)

set(SENVORA_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional>
  <map> <memory> <optional> <set> <string> <string_view> <utility> <vector>
  <QCoreApplication> <QGuiApplication> <QApplication> <QImage> <QPainter> <QPainterPath>
  <QPointer> <QScreen> <QString> <QTimer> <QWidget> <QWindow>)
set(SENVORA_PCH_TEST_HEADERS ${SENVORA_PCH_HEADERS}
  <filesystem> <fstream> <sstream> <QElapsedTimer> <QFile> <QMouseEvent>
  <gtest/gtest.h>)

function(senvora_pch_with target kind)
  if(NOT SENVORA_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY SENVORA_PCH_OWNER_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    set_property(GLOBAL PROPERTY SENVORA_PCH_OWNER_${kind} ${target})
    if(kind MATCHES "test$")
      target_precompile_headers(${target} PRIVATE ${SENVORA_PCH_TEST_HEADERS})
    else()
      target_precompile_headers(${target} PRIVATE ${SENVORA_PCH_HEADERS})
    endif()
  endif()
endfunction()

function(senvora_pch_library target)
  senvora_pch_with(${target} library)
endfunction()
function(senvora_pch_library_test target)
  senvora_pch_with(${target} library_test)
endfunction()
function(senvora_pch_test target)
  senvora_pch_with(${target} program_test)
endfunction()
function(senvora_pch_program target)
  senvora_pch_with(${target} bench_test)
endfunction()

# The test programs' own code runs once per test and is mostly GoogleTest's
# macros: in an optimised build it is compiled with light optimisation and
# line tables only, which halves its compile time. The program's code and
# the fixtures under test keep the build's flags; the sanitizer build
# (Debug) is left as it is.
#
# Each test program's own files are compiled together as one unit: they share
# the same Qt, GoogleTest and fixture inlines, which a file by file build
# compiles again in every file (about two thirds of the test code's compile
# time). A fixture kept in an anonymous namespace with its TEST_F outside it
# is fine in one file, but not once that file is included in another.
#
# A whole build is fastest so; an edit of one test file then recompiles its
# whole folder. SENVORA_UNITY_TESTS=OFF (the `dev` preset) compiles each test
# file on its own, for the edit-and-run-one-test round.
option(SENVORA_UNITY_TESTS "Compile each test folder as one unit" ON)
function(senvora_test_flags target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${SENVORA_UNITY_TESTS} UNITY_BUILD_BATCH_SIZE 0)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1 -g1> -Wno-subobject-linkage)
endfunction()
