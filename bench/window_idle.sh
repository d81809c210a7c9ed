#!/usr/bin/env bash
# The window at rest: a virtual display (Xvfb), pcscreen and zeltra4 waiting at its first question (the
# number of points) on a small task. Samples the CPU time of the window and of the program for 5 s and
# prints each one's share of one core and their sum; fails when the sum is beyond the goal (2 %).
#
#     bench/window_idle.sh [GOAL_PERCENT] [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
goal="${1:-2}"
seconds="${2:-5}"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target zeltra4 pcscreen >/dev/null

work="$(mktemp -d)"
xvfb_pid=""
screen_pid=""
cleanup() {
  [ -n "$screen_pid" ] && kill "$screen_pid" 2>/dev/null && wait "$screen_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A free mass on a spring to a support: two nodes, one polynomial link.
printf '2 1  0 0  0 0  0 0 0  0\n 0  0  0\n 1  0  1\n 1\n 0 0 0 0 0 1\n' > "$work/MODEL.DAT"
printf ' 1\n 0 0 30 0\n' > "$work/MODEL.INI"
printf 'MODEL.DAT\nMODEL.INI\nRESULTS.RES\n 0 1 1\n' > "$work/TASK.STA"

# The display: Xvfb writes its number on the pipe once it takes clients.
exec 3< <(Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r -t 15 _ xvfb_pid <&3
read -r -t 15 display <&3 || { echo "window_idle: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

cd "$work"
"$build/bin/pcscreen" -- "$build/bin/zeltra4" TASK.STA 2>"$work/pcscreen.err" &
screen_pid=$!

# The program: pcscreen's child, once it is up and waiting.
program_pid=""
for _ in $(seq 100); do
  program_pid="$(pgrep -P "$screen_pid" -x zeltra4 || true)"
  [ -n "$program_pid" ] && break
  sleep 0.1
done
if [ -z "$program_pid" ]; then
  echo "window_idle: zeltra4 did not start" >&2
  cat "$work/pcscreen.err" >&2
  exit 1
fi
sleep 2

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
hz="$(getconf CLK_TCK)"
window_before="$(cpu_ticks "$screen_pid")"
program_before="$(cpu_ticks "$program_pid")"
start="$(date +%s.%N)"
sleep "$seconds"
window_after="$(cpu_ticks "$screen_pid")"
program_after="$(cpu_ticks "$program_pid")"
end="$(date +%s.%N)"

awk -v w0="$window_before" -v w1="$window_after" -v p0="$program_before" -v p1="$program_after" \
    -v hz="$hz" -v a="$start" -v b="$end" -v goal="$goal" 'BEGIN {
  t = b - a
  w = 100 * (w1 - w0) / hz / t
  p = 100 * (p1 - p0) / hz / t
  printf "window at rest over %.1f s: pcscreen %.2f %%, zeltra4 %.2f %%, together %.2f %% of one core (goal %s %%)\n", t, w, p, w + p, goal
  exit !(w + p <= goal)
}'
