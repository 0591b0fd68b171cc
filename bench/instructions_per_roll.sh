#!/bin/sh
# Instructions per roll of each scenario of `ravelstone-sim bench`, counted by callgrind: the whole
# run's instructions over its rolls, start-up included. On a shared machine this figure moves only
# when the code does, where the rate of rolls per second moves with the others' load as well.
#
# Usage: instructions_per_roll.sh RAVELSTONE_SIM [ROLLS]   (default 200,000 rolls per scenario)
set -eu

sim=$1
rolls=${2:-200000}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

printf 'Instructions per roll, %s rolls per scenario:\n' "$rolls"
for scenario in empty-table pass-line-odds busy-table 30-line-program; do
    valgrind --tool=callgrind --callgrind-out-file="$scratch/$scenario.out" \
        "$sim" bench --rolls "$rolls" --scenario "$scenario" >"$scratch/$scenario.bench" 2>"$scratch/$scenario.log"
    total=$(sed -n 's/.*I *refs: *\([0-9,]*\).*/\1/p' "$scratch/$scenario.log" | tr -d ,)
    checksum=$(awk -v s="$scenario" '$1 == s { print $NF }' "$scratch/$scenario.bench")
    awk -v s="$scenario" -v t="$total" -v r="$rolls" -v c="$checksum" \
        'BEGIN { printf "  %-18s %8.1f  (checksum %s)\n", s, t / r, c }'
done
