#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Kaldoran needs.
# Idempotent: when everything is present it prints nothing and touches nothing.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev lld pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libpng-dev libjpeg62-turbo-dev libfreetype-dev
    libogg-dev libvorbis-dev libminizip-dev zlib1g-dev libtinyxml-dev
    fonts-dejavu-core fonts-liberation2 fonts-noto-color-emoji locales
    libopenjp2-7-dev
    xvfb libx11-dev libxtst-dev
    python3
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "install-deps: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A locale with a decimal comma, so the tests can show that numbers ignore the user's locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "install-deps: generating the de_DE.UTF-8 locale"
    $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
