#!/usr/bin/env bash
# Frames a second of any OpenGL program in a window, counted the same way for every program:
# the frame-time probe beside this script (probe/frame_time_probe.c, built as
# librwd_frame_time_probe.so) is preloaded, waits for each presented frame to be finished and
# notes its time. The program runs in a 1280x720 window on its own Xvfb server (on the cores
# after the first four), on the software rasteriser with four threads, pinned to cores 0-3.
#
#   bench/window_fps.sh [--seconds S] [--skip S] [--build DIR] [--then T 'SHELL'] -- COMMAND [ARGS...]
#
# --then runs SHELL (with DISPLAY set to the program's server) T seconds after the start: a
# program that waits for a click or a key before its level starts gets it so, e.g. with
# xdotool (apt-get install xdotool): --then 3 'xdotool click 1'.
# S seconds are run (default 30), then the program is asked to quit (SIGTERM, which SDL turns
# into a quit); frames/s is counted from --skip seconds (default 5) after the first frame to the
# last one. Prints "frames F seconds T fps R" (F and T over the counted part).
#
# The game, LEVEL1 at high quality driven by its script (the window paces nothing under Xvfb,
# so --fps 1000 lets it run free):
#   bench/window_fps.sh -- build/release/runwaydock --quality high --scene LEVEL1 --fps 1000 \
#     --frames 100000 --input tests/driving/park_level1.txt --data-dir /tmp/wfps --config-url ""
# Other games are measured with the same probe and the same command line around them.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=30 skip=5 build=build/release then_at="" then_cmd=""
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --skip) skip=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --then) then_at=$2; then_cmd=$3; shift 3 ;;
    --) shift; break ;;
    *) echo "window_fps.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "window_fps.sh: no command given (see the head of this script)" >&2; exit 2; }
probe=$(realpath "$build/bench/librwd_frame_time_probe.so")
[ -f "$probe" ] || { echo "window_fps.sh: $probe is missing; build the release preset first" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "window_fps.sh: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }
tmp=$(mktemp -d /tmp/rwd-wfps-XXXXXX)
display=:$((90 + RANDOM % 100))
xcores=$(( $(nproc) > 4 ? 4 : 0 ))-$(( $(nproc) - 1 ))
taskset -c "$xcores" Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
trap 'kill $xpid 2>/dev/null || true; rm -rf "$tmp"' EXIT
sleep 1
DISPLAY=$display LD_PRELOAD=$probe RWD_FRAME_TIMES_OUT=$tmp/stamps LP_NUM_THREADS=4 \
  taskset -c 0-3 "$@" >"$tmp/out" 2>&1 &
pid=$!
for ((i = 0; i < seconds * 10; ++i)); do
  kill -0 $pid 2>/dev/null || break
  if [ -n "$then_at" ] && [ "$i" -eq "$(awk -v t="$then_at" 'BEGIN { printf "%d", t * 10 }')" ]; then
    DISPLAY=$display bash -c "$then_cmd" || true
  fi
  sleep 0.1
done
kill -TERM $pid 2>/dev/null || true
for ((i = 0; i < 100; ++i)); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
kill -KILL $pid 2>/dev/null || true
wait $pid 2>/dev/null || true
[ -s "$tmp/stamps" ] || { echo "window_fps.sh: no frame was counted; the program said:" >&2; tail -5 "$tmp/out" >&2; exit 1; }
awk -v skip="$skip" '{ t = $1 / 1e6; if (t >= skip) { if (n == 0) first = t; last = t; ++n } }
  END { if (n < 2) { print "frames 0 seconds 0 fps 0"; exit 1 }
        printf "frames %d seconds %.2f fps %.1f\n", n - 1, last - first, (n - 1) / (last - first) }' "$tmp/stamps"
