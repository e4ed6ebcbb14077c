#!/bin/sh
# Long fuzzing campaigns. Builds the fuzz targets with clang into build-fuzz/ when needed, then
# runs each target named (all when none is) until the time or the number of runs is reached,
# a few targets at a time. Each target keeps its corpus and its findings under
# build-fuzz/campaign/<name>/ (the seeds of fuzz/seeds/<name>/ are read, never written), and a
# line per target sums up the runs, executions per second and coverage at the end.
#
#   tools/fuzz_campaign.sh [-t seconds] [-r runs] [-j targets at a time] [name ...]
#
# Defaults: one hour or ten million runs per target, whichever comes first, two at a time.
set -eu
cd "$(dirname "$0")/.."
seconds=3600 runs=10000000 jobs=2
while getopts t:r:j: option; do
  case $option in
    t) seconds=$OPTARG ;;
    r) runs=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) echo "usage: $0 [-t seconds] [-r runs] [-j targets at a time] [name ...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

if [ ! -f build-fuzz/CMakeCache.txt ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKPV_FUZZ=ON -DKPV_TESTS=OFF
fi
cmake --build build-fuzz

names=$*
[ -n "$names" ] || names=$(cd fuzz/seeds && ls)

run_one() {
  name=$1
  dir=build-fuzz/campaign/$name
  mkdir -p "$dir/corpus" "$dir/findings"
  ASAN_OPTIONS=${ASAN_OPTIONS:-max_malloc_fill_size=0} "build-fuzz/fuzz/${name}_fuzz" \
    -max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/findings/" "$dir/corpus" "fuzz/seeds/$name" > "$dir/log" 2>&1 || true
  last=$(grep -E '^#[0-9]+' "$dir/log" | tail -n 1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log")
  found=$(ls "$dir/findings" | wc -l)
  echo "$name: ${last:-no runs} | exec/s ${speed:-?} | findings $found"
}

running=0
for name in $names; do
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait
    running=0
  fi
done
wait
