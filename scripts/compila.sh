#!/usr/bin/env bash
# One configure, one build of every program and test, on all cores.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${MIREL_BUILD_DIR:-$raiz/build}"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
