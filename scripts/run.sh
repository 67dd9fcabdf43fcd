#!/usr/bin/env bash
# Builds the two programs (installing missing Debian packages) and opens the window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target Quillframe3000 quillframe
exec ./build/Quillframe3000 "$@"
