#!/bin/sh
# The smoke test of one fuzz target: every seed of its corpus, then a fixed number of runs from a
# fixed random seed. New inputs go to a scratch corpus, never into the seeds.
#   smoke.sh <target program> <seed directory> <scratch directory> <runs>
set -eu
target=$1 seeds=$2 scratch=$3 runs=$4
rm -rf "$scratch"
mkdir -p "$scratch/corpus" "$scratch/findings"
ASAN_OPTIONS=${ASAN_OPTIONS:-max_malloc_fill_size=0} exec "$target" -seed=1 -runs="$runs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$scratch/findings/" "$scratch/corpus" "$seeds"
