#!/usr/bin/env bash
# Takes the README's screenshot: a first start of the built program on a
# private X server (Xvfb, no window manager), File > load session >
# demo.zrd, REPLAY_SECONDS of the replay, then the quick-scan panel's
# "quick scan" (which pauses the replay), so that all five panels show the
# demo.
#
#   tools/screenshot/desk_screenshot.sh [BUILD_DIR] [OUT_PNG]
#
# BUILD_DIR defaults to build-run (as scripts/run.sh makes it), OUT_PNG to
# docs/desk-demo.png. The program runs from a copy of the program folder
# with a home folder of its own, so the build's folder and the user's home
# stay as they are. The status line names the replayed file: as root the
# copy stands at /home/user/Cortaviq on a private /home (a mount namespace
# of this script alone), else beside the build. Needs xvfb, xdotool and
# imagemagick.
set -euo pipefail
self=$(realpath "$0")
if [ -z "${DESK_SCREENSHOT_PRIVATE_HOME:-}" ] && [ "$(id -u)" = 0 ] && unshare --mount true 2>/dev/null; then
  exec env DESK_SCREENSHOT_PRIVATE_HOME=1 unshare --mount --propagation private "$self" "$@"
fi
cd "$(dirname "$self")/../.."
build=${1:-build-run}
out=${2:-docs/desk-demo.png}
replay_seconds=${REPLAY_SECONDS:-50}

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "desk_screenshot: $tool is missing (apt-get install xvfb xdotool imagemagick)" >&2; exit 1; }
done
[ -d "$build" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSENVORA_TESTS=OFF -DSENVORA_BENCH=OFF >/dev/null
cmake --build "$build" --target senvora sigbridge

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
  if [ -z "${DESK_SCREENSHOT_PRIVATE_HOME:-}" ] && [ -n "${home:-}" ]; then rm -rf "$home"; fi
}
trap cleanup EXIT

# A first start: the shipped files and the staged defaults, nothing a run
# of the build's own program folder has written since.
if [ -n "${DESK_SCREENSHOT_PRIVATE_HOME:-}" ]; then
  mount -t tmpfs tmpfs /home
  home=/home/user
else
  home=$(realpath "$build")/screenshot-home
  rm -rf "$home"
fi
program=$home/Cortaviq
mkdir -p "$program"
cp "$build/bin/senvora" "$build/bin/libsigbridge.so" "$program/"
cp -r resources/. "$program/"
cp "$build/staged-defaults/app.zrs" "$program/config/app.zrs"
cp resources/config/defConfig.zrc "$program/config/prevConfig.zrc"

display=$((400 + RANDOM % 400))
while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display"
HOME=$home XDG_CONFIG_HOME=$home/.config "$program/senvora" >"$work/program.log" 2>&1 &
prog=$!
pids=($prog "${pids[@]}")

# The program's own top-level windows: WIDTH HEIGHT X Y ID, one a line.
windows() {
  for id in $(xdotool search --onlyvisible --pid "$prog" "" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
    [ "$WIDTH" -ge 600 ] && [ "$WIDTH" -lt 1600 ] && echo "$WIDTH $HEIGHT $X $Y $id"
  done
  return 0
}

# The main window: the smaller of the two wide windows once the splash has
# handed over to the desk (the canvas behind it is larger).
main_window() {
  local list
  list=$(windows | sort -n)
  [ "$(echo "$list" | grep -c .)" -ge 2 ] && echo "$list" | head -1 | cut -d' ' -f5
}
win=""
for _ in $(seq 300); do win=$(main_window || true); [ -n "$win" ] && break; sleep 0.1; done
[ -n "$win" ] || { echo "desk_screenshot: the desk did not show; program output:" >&2; cat "$work/program.log" >&2; exit 1; }
sleep 2
eval "$(xdotool getwindowgeometry --shell "$win")"
main_x=$X main_y=$Y

# The menus open as the pointer moves over them, as on the classic desk.
at() { xdotool mousemove $((main_x + $1)) $((main_y + $2)); sleep 0.5; }
at 85 13; at 90 16            # File
at 130 66; at 134 67          # load session
xdotool click 1
sleep 2
xdotool type --delay 50 demo.zrd
xdotool key Return
sleep "$replay_seconds"
at 596 95; at 600 97          # the quick-scan panel's own "quick scan"
xdotool click 1
sleep 3

# The whole desk: the canvas window, the larger of the two.
read -r w h x y _ < <(windows | sort -n | tail -1)
geometry="${w}x${h}+$x+$y"
xdotool mousemove 1590 990
sleep 1
mkdir -p "$(dirname "$out")"
import -window root -crop "$geometry" +repage "$out"
echo "desk_screenshot: wrote $out ($geometry)"
