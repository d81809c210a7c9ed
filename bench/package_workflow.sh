#!/usr/bin/env bash
# A new user's whole task from zeltra's menu, timed: the script of the package's end-to-end test
# (zeltra/shell/tests/data/package_workflow.pcrun) under pcrun in an empty folder that is drive C:,
# zeltra started without an argument: plomadu, zeltra1's first input, zeltra2, zeltra3, zeltra4's 200
# steps, zeltra5, zeltra6 and zeltras, each the real program. Prints the wall time of the run (the
# program starts, the settling after each scripted key, the integration; the waits run on virtual time).
# Builds the Release tree and fails when the run fails or takes longer than the goal of 5 s.
#
#     bench/package_workflow.sh [GOAL_SECONDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
goal="${1:-5}"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target pcrun zeltra plomadu zeltra1 zeltra2 zeltra3 zeltra4 zeltra5 zeltra6 zeltras \
  zeltra_help_file_generated >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/task" "$work/dumps"
cd "$work/task"
start=$(date +%s%N)
status=0
PC_DRIVE_C="$work/task" "$build/bin/pcrun" --script "$root/zeltra/shell/tests/data/package_workflow.pcrun" \
  --dump "$work/dumps" --timeout 60 -- "$build/bin/zeltra" >/dev/null 2>"$work/stderr" || status=$?
end=$(date +%s%N)
if [ "$status" -ne 0 ] || [ ! -s "$work/task/RES.D" ]; then
  echo "package_workflow: the run failed (status $status)" >&2
  cat "$work/stderr" >&2
  exit 1
fi
seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
echo "package workflow, zeltra to the exit through every program of the menu: $seconds s (goal $goal s)"
echo "  starts: $(grep -c '^start' "$work/dumps/programs.log"), results: $(stat -c %s "$work/task/RES.D") bytes"
awk -v t="$seconds" -v g="$goal" 'BEGIN { exit !(t <= g) }'
