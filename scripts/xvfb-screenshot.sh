#!/usr/bin/env bash
# Runs the desktop program on a virtual X display, drives it with xdotool and
# takes a screenshot with ImageMagick's import. Needs xvfb, xdotool and
# imagemagick (Debian packages of those names).
#
#   scripts/xvfb-screenshot.sh [options] OUT.png
#     --program PATH   the program (default: build/release/fingerpalaver)
#     --dir DIR        its current directory (default: build/run)
#     --screen WxH     size of the virtual screen (default: 1600x1200)
#     --window WxH     resize the window to this before the shot
#     --keys "K ..."   xdotool key names to press, in order (e.g. "Down Return")
#     --type TEXT      text to type
#     --click X,Y      click at window point X,Y
#     --wait SECONDS   pause after start and after each input (default: 2)
#     --crop           keep only the window, not the whole screen
#
# The program is asked to close with Ctrl+C (its orderly exit) afterwards,
# and killed only if it is still there 5 s later.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
program=$top/build/release/fingerpalaver
dir=$top/build/run
screen=1600x1200
window=
wait=2
crop=0
inputs=()
out=

while [ $# -gt 0 ]; do
  case $1 in
    --program) program=$(realpath "$2"); shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --window) window=$2; shift 2 ;;
    --keys) inputs+=("keys:$2"); shift 2 ;;
    --type) inputs+=("type:$2"); shift 2 ;;
    --click) inputs+=("click:$2"); shift 2 ;;
    --wait) wait=$2; shift 2 ;;
    --crop) crop=1; shift ;;
    -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
    -*) echo "xvfb-screenshot: unknown option $1" >&2; exit 2 ;;
    *) out=$(realpath -m "$1"); shift ;;
  esac
done
[ -n "$out" ] || { echo "usage: $0 [options] OUT.png" >&2; exit 2; }
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "xvfb-screenshot: $tool is not installed" >&2; exit 2; }
done
[ -x "$program" ] || { echo "xvfb-screenshot: no program at $program" >&2; exit 2; }

# A display number nobody uses.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
export DISPLAY=:$display

xvfb_pid=
program_pid=
cleanup() {
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
    kill -INT "$program_pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$program_pid" 2>/dev/null || true
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

(cd "$dir" && exec "$program") &
program_pid=$!

win=$(timeout 15 xdotool search --sync --name '^Fingerpalaver$' | head -1) || true
if [ -z "$win" ]; then
  echo "xvfb-screenshot: no window appeared" >&2
  exit 1
fi
sleep "$wait"
if [ -n "$window" ]; then
  xdotool windowsize "$win" "${window%x*}" "${window#*x}"
  sleep 0.5
fi
xdotool windowfocus "$win" 2>/dev/null || true
for input in "${inputs[@]}"; do
  case $input in
    keys:*) read -r -a names <<<"${input#keys:}"; xdotool key --delay 100 "${names[@]}" ;;
    type:*) xdotool type --delay 100 "${input#type:}" ;;
    click:*) xy=${input#click:}; xdotool mousemove --window "$win" "${xy%,*}" "${xy#*,}" click 1 ;;
  esac
  sleep "$wait"
done

if [ "$crop" = 1 ]; then
  import -window "$win" "$out"
else
  import -window root "$out"
fi
echo "xvfb-screenshot: wrote $out"
