#!/usr/bin/env bash
# Installs the Debian packages only the tests need (run as root by scripts/testa.sh, never by
# the run command). Their servers are peers the tests start themselves on 127.0.0.1: the system
# services these packages bring are kept from starting while they install and are left stopped
# and disabled, so a computer that runs the tests gets no FTP server or broker from them.
set -euo pipefail
pacotes=(
  python3-aiosmtpd  # the SMTP sink
  vsftpd            # the FTP server (explicit FTPS)
  activemq          # the message broker (STOMP over TLS)
  python3-stomp     # the second broker client that answers the notices
  libxml2-utils     # xmllint, which checks the central export's XML documents and the MIME file
  desktop-file-utils # desktop-file-validate, which checks the installed desktop entries
)
# The system services of those packages.
servicos=(vsftpd activemq)

faltam=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
done
if [ ${#faltam[@]} -gt 0 ]; then
  # invoke-rc.d and deb-systemd-invoke ask policy-rc.d before starting a service: 101 = never.
  politica=/usr/sbin/policy-rc.d
  nossa=0
  if [ ! -e "$politica" ]; then
    printf '#!/bin/sh\nexit 101\n' >"$politica"
    chmod 755 "$politica"
    nossa=1
  fi
  trap 'if [ "$nossa" = 1 ]; then rm -f "$politica"; fi' EXIT
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${faltam[@]}"
fi

for s in "${servicos[@]}"; do
  if command -v systemctl >/dev/null && [ -e "/lib/systemd/system/$s.service" ]; then
    # disable works without a running systemd too (the package enables the unit on install)
    if [ -d /run/systemd/system ]; then
      systemctl disable --now "$s.service" >/dev/null 2>&1 || true
    else
      systemctl disable "$s.service" >/dev/null 2>&1 || true
    fi
  fi
  if [ -x "/etc/init.d/$s" ]; then
    "/etc/init.d/$s" stop >/dev/null 2>&1 || true
    update-rc.d "$s" disable >/dev/null 2>&1 || true
  fi
done
