#!/usr/bin/env bash
# Writes tests/CustosTestes.txt from the times ctest kept of its last run in the build folder
# (Testing/Temporary/CTestCostData.txt): each entry with its seconds, so a fresh build folder
# starts the longest entries first. Run after a whole `ctest` on an otherwise quiet machine.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${MIREL_BUILD_DIR:-$raiz/build}"
dados="$build/Testing/Temporary/CTestCostData.txt"
[ -f "$dados" ] || { echo "sem $dados: rode o ctest antes" >&2; exit 1; }
{
  echo "# entry, seconds of its last measured run (scripts/custos_testes.sh); read by cmake/MirelDescobreTestes.cmake"
  # the lines after "---" name the tests that failed, not times
  awk '$0 == "---" { exit } NF == 3 { printf "%s %.1f\n", $1, $3 }' "$dados" | LC_ALL=C sort
} > "$raiz/tests/CustosTestes.txt"
