#!/usr/bin/env bash
# Installs every Debian package the suite needs to build and run, and to build its tests (run as
# root). The packages only the tests run are scripts/dependencias_testes.sh's.
set -euo pipefail
pacotes=(
  build-essential cmake ninja-build ccache pkg-config git lld
  qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase qt6-charts-dev libqt6opengl6-dev libgl-dev libqt6svg6 qt6-svg-dev qt6-translations-l10n
  firebird3.0-server-core firebird3.0-utils firebird-dev libfbclient2 firebird3.0-server
  libssl-dev libcurl4-openssl-dev libxlsxwriter-dev libzip-dev zlib1g-dev libjpeg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth poppler-utils unzip zip mdbtools mdbtools-dev fonts-dejavu-core
  # the reports are laid out in Arial: a font of its metrics keeps each label within its box
  fonts-liberation2
  openssl
)
faltam=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
done
if [ ${#faltam[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${faltam[@]}"
fi
