#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
set -euo pipefail

# xvfb, openbox and xdotool run the Design window under a real X server (scripts/xserver-gui-check.sh).
# clang-14 and libclang-rt-14-dev (libFuzzer and the sanitizer runtimes) build the fuzz harnesses.
# libspectrum-dev encodes the emulator snapshots. fuse-emulator-sdl, opense-basic (a free Spectrum ROM
# for it), imagemagick and python3 run every snapshot in Fuse under xvfb in the tests.
# fuse-emulator-utils (scl2trd) and zmakebas check the Pentagon's TR-DOS disks and their boot program.
packages=(g++ cmake make pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev pasmo
  libz80ex-dev libpng-dev libgif-dev libcli11-dev nlohmann-json3-dev libspectrum-dev clang-14 libclang-rt-14-dev
  fuse-emulator-sdl opense-basic imagemagick python3 fuse-emulator-utils zmakebas
  pandoc librsvg2-bin dpkg-dev file desktop-file-utils appstream libxml2-utils shared-mime-info man-db groff-base
  bash-completion
  xvfb openbox xdotool)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages and not root: run as root or install them: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
