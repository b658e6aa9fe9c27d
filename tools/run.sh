#!/usr/bin/env bash
# Sets everything up, builds the programs into build/, and starts SweepDemo on the simulated
# analyzer; its arguments go to the program (tools/run.sh --version, tools/run.sh FILE, ...). The
# build's options are set every time, so whatever else configured build/ before, it holds the
# programs and no tests; tools/test.sh builds in folders of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSWEEPDEMO_TESTS=OFF \
  -DSWEEPDEMO_BENCH=OFF -DSWEEPDEMO_FUZZ=OFF -DSWEEPDEMO_SANITIZE=OFF
cmake --build "$root/build"
exec "$root/build/bin/sweepdemo" "$@"
