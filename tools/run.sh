#!/usr/bin/env bash
# Sets everything up, builds, and starts SweepDemo on the simulated analyzer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSWEEPDEMO_TESTS=OFF
cmake --build "$root/build"
exec "$root/build/bin/sweepdemo" "$@"
