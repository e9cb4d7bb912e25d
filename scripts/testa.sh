#!/usr/bin/env bash
# Installs what is needed, builds, and runs the whole test suite.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/dependencias.sh"
bash "$raiz/scripts/dependencias_testes.sh"
bash "$raiz/scripts/compila.sh"
build="${MIREL_BUILD_DIR:-$raiz/build}"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest -j "$(nproc)" --output-on-failure --timeout 600
