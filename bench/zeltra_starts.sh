#!/usr/bin/env bash
# zeltra's program starts, timed through pcrun: a child start from the menu (item 5, zeltra4) and a chain
# round trip (item 2: zeltra1 in zeltra's place, which starts zeltra again), each by the stub program
# standing in for the started program. Each script is run RUNS times; the mean wall time of a run with the
# start, the mean of a run that only leaves the menu, and their difference (the start itself) are printed.
# Builds the Release tree and fails when a run with a start takes longer than the goal of 50 ms.
#
#     bench/zeltra_starts.sh [GOAL_MS] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
goal="${1:-50}"
runs="${2:-20}"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target zeltra pcrun stub_program >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/package" "$work/task"
cp "$build/bin/zeltra" "$work/package/zeltra"
cp "$build/platform/screen/stub_program" "$work/package/zeltra1"
cp "$build/platform/screen/stub_program" "$work/package/zeltra4"
printf 'A.D\nB.D\nC.D\n0 1 1\n' > "$work/task/DERFIL.STA"

leave=$'F2\nLeft Enter\n'
printf 'wait-idle\n%s' "$leave" > "$work/none.script"
printf 'wait-idle\nDown Down Down Down Down Enter\n%s' "$leave" > "$work/child.script"
printf 'wait-idle\nDown Down Enter\nwait-idle\n%s' "$leave" > "$work/chain.script"

# Mean wall time of one run of the script, in milliseconds.
mean_ms() {
  local script="$1" start end
  cd "$work/task"
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do
    "$build/bin/pcrun" --script "$script" --timeout 20 -- "$work/package/zeltra" >/dev/null
  done
  end=$(date +%s%N)
  awk -v a="$start" -v b="$end" -v n="$runs" 'BEGIN { printf "%.1f", (b - a) / 1e6 / n }'
}

none=$(mean_ms "$work/none.script")
child=$(mean_ms "$work/child.script")
chain=$(mean_ms "$work/chain.script")
[ -f "$work/task/zeltra4.args" ] || {
  echo "zeltra_starts: the child start did not happen" >&2
  exit 1
}
[ -f "$work/task/zeltra1.args" ] || { echo "zeltra_starts: the chain did not happen" >&2; exit 1; }
echo "zeltra, menu only: $none ms a run ($runs runs)"
echo "zeltra, child start from the menu: $child ms a run, the start $(awk -v a="$child" -v b="$none" 'BEGIN { printf "%.1f", a - b }') ms (goal $goal ms a run)"
echo "zeltra, chain round trip: $chain ms a run, the round trip $(awk -v a="$chain" -v b="$none" 'BEGIN { printf "%.1f", a - b }') ms (goal $goal ms a run)"
awk -v a="$child" -v b="$chain" -v g="$goal" 'BEGIN { exit !(a <= g && b <= g) }'
