#!/bin/sh
# Start-up benchmark: builds the program as ./scripts/run does (Release, into build-bench/) and
# reports the time from start to the first drawn screen and the resident memory of the running
# program, over several runs in a pseudo-terminal of 100 x 30 cells, and the CPU time of a whole
# run beside a bare curses program's (bench/bare_curses.cpp); then the resident memory of the
# program with the largest image a radio holds opened by File > Open (written as a complete
# codeplug file by codeplug_bench --write-largest).
#   bench/startup.sh [runs]
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKPV_TESTS=OFF -DKPV_BENCH=ON >/dev/null
cmake --build build-bench --target kpv bare_curses codeplug_bench >/dev/null
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
build-bench/bench/codeplug_bench --write-largest "$files/largest.rad"
python3 bench/startup_probe.py build-bench "${1:-20}" "$files/largest.rad"
