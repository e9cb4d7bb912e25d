#!/usr/bin/env bash
# Makes an update for Brisbel: the tree `cmake --install` writes (bin/, the library folder,
# share/) packed as <name>.tar.gz, and <name>.tar.gz.sha256 with its line
# "<sha256> <bytes> <name>" for the download site. Both go to the download site's /download/.
# Usage: scripts/pacote.sh <build folder> <name> [output folder]
set -euo pipefail
build=${1:?pasta do build}
nome=${2:?nome do pacote, sem .tar.gz}
saida=${3:-.}
arquivo="$nome.tar.gz"
prefixo=$(mktemp -d)
trap 'rm -rf "$prefixo"' EXIT
cmake --install "$build" --prefix "$prefixo" >/dev/null
( cd "$prefixo" && tar --create --gzip --owner=0 --group=0 --numeric-owner --file - -- * ) >"$saida/$arquivo"
tamanho=$(stat -c %s "$saida/$arquivo")
digest=$(sha256sum "$saida/$arquivo" | cut -d' ' -f1)
printf '%s  %s  %s\n' "$digest" "$tamanho" "$arquivo" >"$saida/$arquivo.sha256"
echo "$arquivo: $tamanho bytes, SHA-256 $digest"
