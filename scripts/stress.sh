#!/usr/bin/env bash
# The stress check: every test program the build makes, shuffled and
# repeated, each run pinned to a pair of cores beside four busy loops on the
# same two cores, as a loaded two-core machine runs them. The programs come
# from the build's own test list (CTest's), each with the environment its
# tests run in there: a program CTest runs in several processes is one
# program here, a program CTest runs once per scenario (the bridge's) is one
# program per scenario. The X rounds (test_desktop's X tests and test_forms'
# X11 tests on a private Xvfb, bare and under openbox) are runs of their own,
# in the sanitizer build too.
#
#   scripts/stress.sh [OUT]     after scripts/test.sh built build-test and build-asan
#
# STRESS_PAIRS   the pairs of cores, one worker each   ("2,3 4,5 6,7")
# STRESS_RUNS    runs of each program in each build    (20)
# STRESS_CHUNK   runs in one process                   (5)
# STRESS_BUILDS  the build folders                     ("build-test build-asan")
# STRESS_PROGRAMS the programs, by the names OUT/programs.txt lists, x11:bare
#                 and x11:wm for the X rounds (all)
#
# OUT/results.txt has a line per process: build, program, seed, runs, exit
# code, failed tests, seconds; OUT/*.log the whole output of each.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(realpath -m "${1:-stress-out}")
pairs=${STRESS_PAIRS:-"2,3 4,5 6,7"}
runs=${STRESS_RUNS:-20}
chunk=${STRESS_CHUNK:-5}
builds=${STRESS_BUILDS:-"build-test build-asan"}
mkdir -p "$out/jobs"
queue=$out/queue

# One script per program and build, which runs it as CTest would, with the
# arguments it is given; the names, largest program first (the longest
# runs, so that the pairs finish together), into OUT/programs.txt.
for build in $builds; do
  [ -d "$build" ] || { echo "no build in $build: run scripts/test.sh first"; exit 2; }
  ctest --test-dir "$build" --show-only=json-v1 >"$out/jobs/$build.json" || exit 2
  python3 - "$out/jobs/$build.json" "$out/jobs" "$build" <<'PY' || exit 2
import json, os, shlex, sys
tests, folder, build = json.load(open(sys.argv[1]))["tests"], sys.argv[2], sys.argv[3]
# What CTest adds to split a program over processes and to keep verdicts.
split = ("GTEST_TOTAL_SHARDS=", "GTEST_SHARD_INDEX=", "SENVORA_TEST_VERDICTS=")
seen, programs = set(), []
for t in tests:
    command = t.get("command") or []
    if not command or not os.path.basename(command[0]).startswith("test_"):
        continue
    props = {p["name"]: p["value"] for p in t.get("properties", [])}
    env = [e for e in props.get("ENVIRONMENT", []) if not e.startswith(split)]
    key = (tuple(command), tuple(env))
    if key in seen:
        continue
    seen.add(key)
    name = os.path.basename(command[0]) if len(command) == 1 else t["name"]
    cwd = props.get("WORKING_DIRECTORY", os.path.dirname(command[0]))
    with open(os.path.join(folder, f"{build}.{name}.sh"), "w") as f:
        # A scenario's process stands for one situation (the bridge keeps
        # the driver it loaded for the process's life): each run is a
        # process of its own, as CTest runs it.
        if len(command) > 1:
            f.write("# one process per run\n")
        f.write(f"cd {shlex.quote(cwd)} && exec env {' '.join(shlex.quote(e) for e in env)} "
                f"{' '.join(shlex.quote(c) for c in command)} \"$@\"\n")
    programs.append((os.path.getsize(command[0]), name))
with open(os.path.join(folder, f"{build}.programs"), "w") as f:
    f.writelines(n + "\n" for _, n in sorted(programs, key=lambda p: (-p[0], p[1])))
PY
done
first=${builds%% *}
{ echo x11:bare; echo x11:wm; cat "$out/jobs/$first.programs"; } >"$out/programs.txt"

# shellcheck disable=SC2206
PROGRAMS=(${STRESS_PROGRAMS:-$(cat "$out/programs.txt")})
seed=1000
: >"$queue"
for build in $builds; do
  for prog in "${PROGRAMS[@]}"; do
    for ((i = 0; i < runs; i += chunk)); do
      seed=$((seed + 37))
      echo "$build $prog $(( runs - i < chunk ? runs - i : chunk )) $seed" >>"$queue"
    done
  done
done

take() {
  local line
  {
    flock 9
    line=$(head -n1 "$queue")
    [ -n "$line" ] && sed -i 1d "$queue"
  } 9>"$queue.lock"
  echo "$line"
}

# A private Xvfb on the pair's cores, under openbox for the wm round; false
# when openbox did not come up, whose round must then fail, not run bare.
xserver() {
  local cores=$1 mode=$2 d=$(( 300 + RANDOM % 600 ))
  while [ -e /tmp/.X11-unix/X$d ]; do d=$((d + 1)); done
  taskset -c "$cores" Xvfb ":$d" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  XPIDS=$!
  DISP=":$d"
  for _ in $(seq 100); do [ -e /tmp/.X11-unix/X$d ] && break; sleep 0.1; done
  [ "$mode" = wm ] || return 0
  DISPLAY=":$d" taskset -c "$cores" openbox >/dev/null 2>&1 &
  XPIDS="$XPIDS $!"
  # Under load openbox takes a while; its tests must not run on a bare server.
  for _ in $(seq 600); do
    DISPLAY=":$d" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  return 1
}

worker() {
  local cores=$1 loops=() tmp job build prog n s rc log start script
  for _ in 1 2 3 4; do taskset -c "$cores" bash -c 'while :; do :; done' & loops+=($!); done
  tmp=$(mktemp -d)
  while job=$(take) && [ -n "$job" ]; do
    read -r build prog n s <<<"$job"
    log="$out/$build.$prog.$s.log"
    export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
    start=$SECONDS rc=0
    cd "$root/$build"
    local script=$out/jobs/$build.$prog.sh
    if [[ $prog != x11:* ]] && grep -q '^# one process per run' "$script"; then
      : >"$log"
      for r in $(seq "$n"); do
        TMPDIR=$tmp QT_QPA_PLATFORM=offscreen taskset -c "$cores" timeout 3600 bash "$script" \
          --gtest_shuffle --gtest_random_seed=$((s + r)) >>"$log" 2>&1 || rc=$?
      done
    elif [[ $prog != x11:* ]]; then
      TMPDIR=$tmp QT_QPA_PLATFORM=offscreen taskset -c "$cores" timeout 3600 bash "$script" \
        --gtest_shuffle --gtest_random_seed="$s" --gtest_repeat="$n" >"$log" 2>&1 || rc=$?
    else
      # libxkbcommon-x11 hands strndup a bounded name without its end, which
      # the strict check reads as an overflow at every X connection.
      ASAN_OPTIONS=${ASAN_OPTIONS/strict_string_checks=1/strict_string_checks=0}
      : >"$log"
      for r in $(seq "$n"); do
        echo "=== round $r, seed $((s + r))" >>"$log"
        if ! xserver "$cores" "${prog#x11:}"; then
          echo "[  FAILED  ] openbox did not start within 60 s" >>"$log"
          rc=1
          kill $XPIDS 2>/dev/null
          wait $XPIDS 2>/dev/null
          continue
        fi
        DISPLAY=$DISP TMPDIR=$tmp QT_QPA_PLATFORM=xcb DESK_X11=1 taskset -c "$cores" timeout 900 \
          bin/test_desktop --gtest_shuffle --gtest_random_seed=$((s + r)) >>"$log" 2>&1 || rc=$?
        DISPLAY=$DISP TMPDIR=$tmp QT_QPA_PLATFORM=xcb FORMS_X11=1 taskset -c "$cores" timeout 900 \
          bin/test_forms --gtest_filter='X11*' --gtest_shuffle --gtest_random_seed=$((s + r)) >>"$log" 2>&1 || rc=$?
        kill $XPIDS 2>/dev/null
        wait $XPIDS 2>/dev/null
      done
    fi
    echo "$build $prog seed=$s runs=$n rc=$rc failed=$(grep -c '^\[  FAILED  \] [A-Za-z]' "$log") secs=$((SECONDS - start)) cores=$cores" \
      >>"$out/results.txt"
  done
  kill "${loops[@]}" 2>/dev/null
  rm -rf "$tmp"
}

for cores in $pairs; do worker "$cores" & done
wait
awk '{key=$1" "$2; r[key]+=substr($4,6); if ($5!="rc=0") f[key]++} END {for (k in r) print k, r[k], "runs,", f[k]+0, "failing processes"}' \
  "$out/results.txt" | sort
