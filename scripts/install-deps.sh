#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only when one is missing.
set -euo pipefail

packages=(g++ cmake ninja-build make libgtest-dev libbenchmark-dev libcli11-dev libstb-dev qt6-base-dev)
# import: Tiled's XML and JSON maps (header-only rapidxml and nlohmann-json) and compressed layers
# (zlib).
packages+=(librapidxml-dev nlohmann-json3-dev zlib1g-dev)
# The window's fonts: Wine's MS Sans Serif, made to the metrics its layout was drawn for, and its
# Tahoma, which stands in on a desktop scaled above 100% (MS Sans Serif holds bitmaps alone).
packages+=(fonts-wine)
# Manual pages, the icon's PNG, the Debian package and the checks of what they install.
packages+=(help2man librsvg2-bin desktop-file-utils dpkg-dev file man-db)
# The rom command's console program is assembled with binutils-z80 when the project is built.
packages+=(binutils-z80)
# The console tests run the routines and ROMs in MAME, and the C routines built with SDCC; the
# cycle tests and benchmark run the routines under z80ex.
if [ "${1:-}" = "--console" ]; then
  packages+=(sdcc mame libz80ex-dev)
fi
# The import tests compare with Tiled itself: its converter and its renderer, tmxrasterizer.
if [ "${1:-}" = "--tiled" ]; then
  packages+=(tiled)
fi
# The window's screenshot needs a virtual X server; nothing else does.
if [ "${1:-}" = "--screenshot" ]; then
  packages+=(xvfb xauth)
fi
# The Windows build: the cross compiler, GoogleTest's sources to build with it, and Wine to run the
# tests; python3 makes the random inputs that the Linux and Windows outputs are compared on.
if [ "${1:-}" = "--windows" ]; then
  packages+=(g++-mingw-w64-x86-64-posix mingw-w64 googletest wine wine64 python3)
  # zlib built for Windows, linked statically into import.
  packages+=(libz-mingw-w64-dev)
  # The window's tests and screenshot: a virtual X server, and Wine's own MS Sans Serif, the font
  # the layout was made for.
  packages+=(xvfb xauth fonts-wine)
fi
# The libFuzzer targets are built with clang and its fuzzer and sanitizer runtimes; nothing else is.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi
# The assemblers and compilers that encode --syntax writes for, which the tests build its listings
# with: GNU as and objcopy for Z80, SDCC (sdasz80, sdldz80, sdcc), pasmo, z80asm; gcc comes with g++.
if [ "${1:-}" = "--syntaxes" ]; then
  packages+=(binutils-z80 sdcc pasmo z80asm)
fi
# scripts/compare-peers.sh times the peer tools, reads peak memory with GNU time, and checks with
# fincore (util-linux-extra) that an input left the page cache.
if [ "${1:-}" = "--peers" ]; then
  packages+=(lz4 zstd xxd time util-linux-extra)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
