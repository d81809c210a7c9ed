#!/usr/bin/env bash
# lesmirok under pcrun on a generated text file of 20 000 lines (the last one alone holding the pattern),
# one run a step, each from the start: opening the file (the line index written), opening and Ctrl+End,
# opening, Ctrl+End and PgUp, opening and a search that ends on the last line. Builds the Release tree,
# prints the wall time of each run and fails when one is beyond the goal of 2 s.
#
#     bench/lesmirok_run.sh [GOAL_SECONDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
goal="${1:-2}"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target lesmirok pcrun >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
awk 'BEGIN { for (i = 1; i < 20000; ++i) printf "line %05d of the generated text, %s\r\n", i, substr("abcdefghijklmnopqrstuvwxyz0123456789", 1, i % 37);
             print "line 20000, the last: ZZTARGET" }' > "$work/A.TXT"
printf 'A.DAT\nA.NU\nA.RES\n0 1 1\n' > "$work/DERFIL.STA"

failed=0
step() {
  local name="$1" keys="$2" expect="$3"
  printf 'wait-idle\nEnter\n%s\ndump done\nEsc\n' "$keys" > "$work/$name.script"
  rm -rf "$work/dumps"
  local start end seconds
  start=$(date +%s.%N)
  (cd "$work" && "$build/bin/pcrun" --script "$name.script" --dump "$work/dumps" --timeout 60 -- "$build/bin/lesmirok" DERFIL.STA)
  end=$(date +%s.%N)
  if ! grep -q -- "$expect" "$work/dumps/done.txt"; then
    echo "lesmirok_run: $name does not show \"$expect\"" >&2
    exit 1
  fi
  seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
  echo "lesmirok $name on 20000 lines: $seconds s (goal $goal s)"
  awk -v s="$seconds" -v g="$goal" 'BEGIN { exit !(s <= g) }' || failed=1
}

step open "" "line 00022 of"
step ctrl_end "Ctrl+End" "ZZTARGET"
step page_up "Ctrl+End
PgUp" "line 19958 of"
step search 'F4 "zztarget" Enter' "ZZTARGET"
exit "$failed"
