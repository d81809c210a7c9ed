#!/usr/bin/env bash
# zeltra4 on the largest model the storage holds, started through pcrun with a script: a chain of 100
# nodes (node 1 a fixed support, masses of 1 kg) and 300 polynomial links of stiffness and damping degree
# 12, integrated for 32767 steps of 0.1 ms with gravity and a record after every step. Builds the Release
# tree, prints the wall time of the whole run and fails when it is beyond the goal of 2 s.
#
#     bench/zeltra4_run.sh [GOAL_SECONDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
goal="${1:-2}"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target zeltra4 pcrun >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$root/bench/chain_task.sh" "$work"

# Points, step, gravity acting (the bar starts on " Heт "), a record after every step.
cat > "$work/run.script" <<'EOF'
wait-idle
"32767" Enter
"0.0001" Enter
Left Enter
"1" Enter
EOF

cd "$work"
start=$(date +%s.%N)
"$build/bin/pcrun" --script run.script --dump "$work" --timeout 60 -- "$build/bin/zeltra4" CHAIN.STA
end=$(date +%s.%N)

size=$(stat -c %s CHAIN.RES)
expected=$((12 + 32768 * 1200))
if [ "$size" -ne "$expected" ]; then
  echo "zeltra4_run: the results file has $size bytes, not $expected" >&2
  exit 1
fi
seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
echo "zeltra4 run of 32767 steps on 100 nodes and 300 links: $seconds s (goal $goal s)"
awk -v s="$seconds" -v g="$goal" 'BEGIN { exit !(s <= g) }'
