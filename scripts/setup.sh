#!/usr/bin/env bash
# Installs the Debian packages that Ashenwarden builds with, skipping what is present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config lld python3
  nlohmann-json3-dev libsimdjson-dev libssl-dev libcurl4-openssl-dev libcpp-httplib-dev libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev
  libmimalloc-dev
  libcairo2-dev libpango1.0-dev libpng-dev fonts-noto-cjk fonts-dejavu-core fonts-tlwg-loma-otf
)
if [[ "${AW_WITH_FUZZ:-0}" == "1" ]]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if (( ${#missing[@]} )); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
