#!/usr/bin/env bash
# Installs what the tests need besides the run-time list (run as root). The servers among them
# are peers the tests start as processes of their own on 127.0.0.1 (tests/support/ParLocal.h):
# their packages must never leave a system service running or enabled, so the service is kept
# from starting while the package installs and is disabled afterwards.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/dependencias.sh"
pacotes=(vsftpd)
servicos=(vsftpd)
faltam=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
done
if [ ${#faltam[@]} -gt 0 ]; then
  bloqueio=""
  if [ ! -e /usr/sbin/policy-rc.d ]; then
    printf '#!/bin/sh\nexit 101\n' > /usr/sbin/policy-rc.d
    chmod 755 /usr/sbin/policy-rc.d
    bloqueio=1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  resultado=0
  apt-get install -y --no-install-recommends "${faltam[@]}" || resultado=$?
  if [ -n "$bloqueio" ]; then rm -f /usr/sbin/policy-rc.d; fi
  if [ "$resultado" -ne 0 ]; then exit "$resultado"; fi
fi
for s in "${servicos[@]}"; do
  if command -v systemctl >/dev/null 2>&1; then systemctl disable --now "$s" >/dev/null 2>&1 || true; fi
  if command -v update-rc.d >/dev/null 2>&1; then update-rc.d "$s" disable >/dev/null 2>&1 || true; fi
done
