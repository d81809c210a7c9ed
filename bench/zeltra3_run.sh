#!/usr/bin/env bash
# zeltra3 on the largest model the storage holds (the chain of chain_task.sh), started through pcrun with
# a script, twice: the static deflection for its 1000 steps (a step of 10 us, far too short for the
# chain to come to rest), and the end of the previous run taken from a results file of 32768 records
# (zeltra4's 32767 steps with every record written, made first and not timed). Builds the Release tree,
# prints the wall time of each run and fails when one is beyond its goal (1 s and 0.5 s).
#
#     bench/zeltra3_run.sh [STATIC_GOAL_SECONDS] [PREVIOUS_RUN_GOAL_SECONDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
static_goal="${1:-1}"
previous_goal="${2:-0.5}"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target zeltra3 zeltra4 pcrun >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$root/bench/chain_task.sh" "$work"
# zeltra3 starts zeltra again at its end: from a folder of its own it finds none and ends at once.
mkdir "$work/package"
cp "$build/bin/zeltra3" "$work/package/"
cd "$work"

seconds_of() {
  local start end
  start=$(date +%s.%N)
  "$build/bin/pcrun" --script "$1" --dump "$work/dumps" --timeout 60 -- "$work/package/zeltra3" CHAIN.STA
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}

check_written() {
  if [ "$(head -c 3 CHAIN.INI)" != " $1" ] || [ "$(tail -n 1 CHAIN.INI | wc -w)" -ne 200 ]; then
    echo "zeltra3_run: CHAIN.INI is not the file of $2" >&2
    exit 1
  fi
}

# The results file, from the chain at rest with its few millimetres, gravity acting.
cat > zeltra4.script <<'SCRIPT'
wait-idle
"32767" Enter
"0.0001" Enter
Left Enter
"1" Enter
SCRIPT
"$build/bin/pcrun" --script zeltra4.script --dump "$work/dumps" --timeout 60 -- "$build/bin/zeltra4" CHAIN.STA
if [ "$(stat -c %s CHAIN.RES)" -ne $((12 + 32768 * 1200)) ]; then
  echo "zeltra3_run: zeltra4 did not write the whole results file" >&2
  exit 1
fi
# The static deflection: the item, the step, " Да ".
cat > static.script <<'SCRIPT'
wait-idle
Down Down Enter
"0.00001" Enter
wait-text "Записать в файл"
Left Enter
SCRIPT
static=$(seconds_of static.script)
check_written 0 "a static deflection"

# The end of the previous run: the item, " Да ".
cat > previous.script <<'SCRIPT'
wait-idle
Down Enter
wait-text "Записать в файл"
Left Enter
SCRIPT
previous=$(seconds_of previous.script)
check_written 1 "the previous run"

echo "zeltra3 static deflection, 1000 steps on 100 nodes and 300 links: $static s (goal $static_goal s)"
echo "zeltra3 end of the previous run from 32768 records: $previous s (goal $previous_goal s)"
awk -v s="$static" -v g="$static_goal" -v p="$previous" -v h="$previous_goal" 'BEGIN { exit !(s <= g && p <= h) }'
