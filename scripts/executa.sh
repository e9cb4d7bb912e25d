#!/usr/bin/env bash
# Installs what is needed, builds, and starts Mirel. The first run creates the
# Firebird database in the data folder ($MIREL_HOME, else ~/.local/share/Mirel).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/dependencias.sh"
bash "$raiz/scripts/compila.sh"
build="${MIREL_BUILD_DIR:-$raiz/build}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Sem tela gráfica: iniciando o Mirel dentro de um Xvfb." >&2
  exec xvfb-run -a "$build/bin/mirel" "$@"
fi
exec "$build/bin/mirel" "$@"
