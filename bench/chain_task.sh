#!/usr/bin/env bash
# The benchmarks' task: the largest model the storage holds, a chain of 100 nodes (node 1 a fixed
# support, masses of 1 kg) and 300 polynomial links of stiffness and damping degree 12, with initial
# conditions at rest and the moving nodes displaced by a few millimetres. Writes CHAIN.DAT, CHAIN.INI
# and CHAIN.STA (naming them and CHAIN.RES) into the folder given.
#
#     bench/chain_task.sh DIR
set -euo pipefail
work="$1"

# The input-data file: dimensions, nodes, links, their coefficients, picture scale, coordinates.
awk 'BEGIN {
  print "100 99 300 0 12 12 0 0 0 0"
  print " 0 0 0"
  for (i = 2; i <= 100; i++) print " 1 0 1"
  q = 0
  for (span = 1; span <= 4; span++)
    for (i = 1; i + span <= 100 && q < 300; i++) { printf " %d %d -1", i, i + span; q++ }
  print ""
  for (q = 1; q <= 300; q++) {
    line = ""
    for (j = 0; j <= 12; j++) line = line sprintf(" %.17g", 1e4 / (j + 1))
    for (j = 0; j <= 12; j++) line = line sprintf(" %.17g", 1.0 / (j + 1))
    print line
  }
  print " 1"
  for (i = 1; i <= 100; i++) printf " 0 0 %d", i
  print ""
}' > "$work/CHAIN.DAT"

# Initial conditions: at rest, the moving nodes displaced by a few millimetres.
awk 'BEGIN {
  print " 1"
  printf " 0 0"
  for (i = 2; i <= 100; i++) printf " 0 %.17g", 1e-3 * ((i * 37) % 11 - 5)
  print ""
}' > "$work/CHAIN.INI"

printf 'CHAIN.DAT\nCHAIN.INI\nCHAIN.RES\n 0 1 1\n' > "$work/CHAIN.STA"
