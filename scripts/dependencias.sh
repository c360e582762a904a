#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the headless run need,
# only those that are missing.
set -euo pipefail
# libqrencode-dev draws QR tickets offline; libzbar-dev reads them back in the tests.
# qt6-translations-l10n: Qt's own texts (buttons, file dialogs) in the chosen language.
# fonts-liberation2: the metrics of Courier New, Arial and Times New Roman, the
# fonts the printed pages are drawn for; poppler-utils (pdftotext) reads the
# printed PDFs back in the tests. libcurl4-openssl-dev makes every download
# (the update check, the draw query, the QR pictures), ca-certificates the
# authorities its TLS verifies servers against; libssl-dev lets the
# tests' server speak TLS with certificates it makes itself.
paquetes=(build-essential cmake ninja-build qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
          libqrencode-dev libzbar-dev qt6-translations-l10n pkg-config xvfb xauth fonts-dejavu-core
          fonts-liberation2 poppler-utils libcurl4-openssl-dev ca-certificates libssl-dev)
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi
