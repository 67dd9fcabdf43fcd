#!/usr/bin/env bash
# Builds everything (installing missing Debian packages) and opens the window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
exec ./build/Quillframe3000 "$@"
