#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal
# build, and one with AddressSanitizer and UndefinedBehaviorSanitizer. The
# tests that need an ordinary user run once more as nobody when this runs as
# root. Last, a small clang build runs every fuzz target for FUZZ_SECONDS
# (20 s) each.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
run() {
  local dir=$1; shift
  echo "=== $dir: configure and build"
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "=== $dir: tests"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure || status=1
}

# Permissions do not bind root, so these skip under it; as nobody they run.
# The links, look-alike names and leftovers of every write run as both.
UNPRIVILEGED=(
  "test_session:RecordingReader.AnUnreadableFileIsRefusedAsNoAccess"
  "test_session:ComposedReasons.EveryReasonIsSaidWhollyInTheChosenLanguage"
  "test_session_ui:SaveTest.UnlistableFolderStillCountsAsSaved"
  "test_session_ui:SaveTest.EverySaveSaysWhyOnEveryFault"
  "test_startup:Chain.HostileProgramFolderAndDesktopFilesCostAStartNothing"
  "test_startup:Chain.StartRemovesOnlyWhatAKilledSaveOfTheProgramLeft"
  "test_platform:AtomicReplace.HostileTargetsAndLeftovers"
  "test_platform:AtomicReplace.TheNewFileKeepsOnlyThePermissionBitsItsWriterMayGive"
  "test_platform:AtomicReplace.TheLeftoversOfOneTargetAreItsOwnTemporariesNoOneHolds"
  "test_session_ui:SaveTest.ANameOfTheTemporaryFilesIsRefusedWithItsReason"
  "test_startup:DesktopFolderTest.UserDirsThenVariableThenDesktopUnderHome"
  "test_startup:WrittenFiles.ALinkAtTheNameIsReplacedFollowedOrRefusedAsItsOwnerAndFolderSay"
  "test_startup:WrittenFiles.ALinkAtAFolderOnTheWayIsFollowedOrRefusedAsItsOwnerAndFolderSay"
  "test_startup:WrittenFiles.AHardLinkedNameGetsTheNewFileAndTheOtherNameKeepsItsBytes"
  "test_startup:WrittenFiles.LookAlikesOfTheTemporaryFilesStayAndSuchANameIsRefused"
  "test_startup:WrittenFiles.AStartAndAnExitLeaveLookAlikesWhereTheyWrite"
  "test_startup:WrittenFiles.AKilledWriteOfAnyOfTheProgramsFilesIsClearedAtTheNextStart"
  "test_session:SaveNote.NoSaveOrStartWaitsOnAnotherAccount"
)
run_unprivileged() {
  local dir=$1
  [ "$(id -u)" -eq 0 ] || return 0
  echo "=== $dir: tests as nobody"
  local tmp
  tmp=$(mktemp -d)
  chmod 0777 "$tmp"
  for entry in "${UNPRIVILEGED[@]}"; do
    local exe=${entry%%:*} filter=${entry#*:}
    local out
    if ! out=$(setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env HOME="$tmp" TMPDIR="$tmp" "$dir/bin/$exe" --gtest_filter="$filter" 2>&1) ||
       ! grep -q "\[  PASSED  \] 1 test" <<<"$out" || grep -q "SKIPPED" <<<"$out"; then
      echo "$out"
      echo "FAILED as nobody: $exe $filter"
      status=1
    fi
  done
  rm -rf "$tmp"
}

# The desk's stacking on a real X server, read from the server: once under a
# private Xvfb with openbox, once under a bare one. A few tests, seconds each.
run_desk_x11() {
  local exe=$1/bin/test_desktop
  [ -x "$exe" ] || return 0
  local mode
  for mode in wm bare; do
    echo "=== $1: desk on X ($mode)"
    local d=$(( 300 + RANDOM % 600 ))
    while [ -e /tmp/.X11-unix/X$d ]; do d=$((d + 1)); done
    Xvfb ":$d" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    local xvfb=$! wm=""
    for _ in $(seq 100); do [ -e /tmp/.X11-unix/X$d ] && break; sleep 0.1; done
    if [ "$mode" = wm ]; then
      DISPLAY=":$d" openbox >/dev/null 2>&1 &
      wm=$!
      # A busy machine can take a while to start it; the window-manager
      # tests must not quietly run on a bare server instead.
      local up=""
      for _ in $(seq 600); do
        DISPLAY=":$d" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && { up=1; break; }
        sleep 0.1
      done
      [ -n "$up" ] || { echo "openbox did not start within 60 s"; status=1; }
    fi
    DISPLAY=":$d" QT_QPA_PLATFORM=xcb DESK_X11=1 timeout 300 "$exe" || status=1
    # The window styles and a real pointer drag on the same server.
    DISPLAY=":$d" QT_QPA_PLATFORM=xcb FORMS_X11=1 timeout 300 "$1/bin/test_forms" --gtest_filter='X11*' || status=1
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" $wm 2>/dev/null || true
  done
}

# Line tables are all a failing run's backtrace or a sanitizer's report
# needs; full debug info would double the builds' compile and link time.
run build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
run_desk_x11 build-test
run_unprivileged build-test
run build-asan -DCMAKE_BUILD_TYPE=Debug -DSENVORA_SANITIZE=ON -DSENVORA_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
run_unprivileged build-asan

echo "=== build-fuzz: configure and build"
cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DFUZZ_SECONDS="${FUZZ_SECONDS:-20}" >/dev/null
cmake --build build-fuzz -j "$jobs"
echo "=== build-fuzz: fuzz runs"
ctest --test-dir build-fuzz -j "$jobs" --output-on-failure || status=1
exit $status
