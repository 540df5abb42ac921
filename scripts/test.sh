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
UNPRIVILEGED=(
  "test_session:RecordingReader.AnUnreadableFileIsRefusedAsNoAccess"
  "test_session_ui:SaveTest.UnlistableFolderStillCountsAsSaved"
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

run build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_unprivileged build-test
run build-asan -DCMAKE_BUILD_TYPE=Debug -DSENVORA_SANITIZE=ON -DSENVORA_BENCH=OFF
run_unprivileged build-asan

echo "=== build-fuzz: configure and build"
cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
  -DFUZZ_SECONDS="${FUZZ_SECONDS:-20}" >/dev/null
cmake --build build-fuzz -j "$jobs"
echo "=== build-fuzz: fuzz runs"
ctest --test-dir build-fuzz -j "$jobs" --output-on-failure || status=1
exit $status
