#!/usr/bin/env bash
# Installs the Debian packages Word Burrow needs to build, test and run, and nothing when they are all
# present already, so it is cheap to call before every build.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config clang-format clang-tidy
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    wamerican
    fonts-lobster fonts-quicksand fonts-league-spartan fonts-sil-andika fonts-comic-neue
    fonts-dejavu-core fonts-dejavu-extra fonts-dosis fonts-lato
)

missing=()
for pkg in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=()
elif command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
else
    echo "setup: missing packages (${missing[*]}) and no root or sudo to install them" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
