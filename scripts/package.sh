#!/usr/bin/env bash
# Builds a Release build in build/ and packs it as a Debian package:
# build/quillframe_VERSION_ARCH.deb, ready for `apt-get install ./build/*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
rm -f build/*.deb
(cd build && cpack -G DEB)
ls -l build/*.deb
