#!/bin/sh
# Reads a whole 0x4000-byte radio image from the simulated radio, which paces its bytes at
# 9600 baud on a pseudo-terminal, and reports the transfer's wall time against the time the
# bytes take on the line (target: the program's own share under 2 %) and the process's CPU
# time against its wall time (target: under 2 %): once over the protocol alone, once as the
# transfer window runs it, drawing its progress bar and running the pending events before every
# block.
#
# Wall time beyond the line time holds the program's own turnaround (last byte of an answer to
# the first byte of the next request, reported as the own share) and the time the pseudo-
# terminal and the simulator take to pass bytes on, which grows with the machine's load.
#
#   bench/radio_transfer.sh            (BUILD=dir to choose the build directory,
#                                        BLOCK_SIZE=n for the radio's block size, default 128)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKPV_BENCH=ON -DKPV_TESTS=ON >/dev/null
cmake --build "$build" --target kpv_radio_sim_program radio_transfer_bench >/dev/null
dir=$(mktemp -d)
"$build/tests/sim/kpv_radio_sim" --paced --layout 1 --block-size "${BLOCK_SIZE:-128}" --link "$dir/radio" \
  >"$dir/sim.out" 2>"$dir/sim.err" &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true; rm -rf "$dir"' EXIT
i=0
while [ ! -e "$dir/radio" ] && [ "$i" -lt 50 ]; do
  sleep 0.1
  i=$((i + 1))
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
KPV_COM1="$dir/radio" "$build/bench/radio_transfer_bench"
