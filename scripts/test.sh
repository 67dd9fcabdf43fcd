#!/usr/bin/env bash
# Builds everything and runs every test: the whole suite (the window's tests
# offscreen), then the non-window suites again under AddressSanitizer and
# UndefinedBehaviorSanitizer, every fuzz harness for ten seconds, and the
# window's suite under the same sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
# deps.sh installed pasmo, so a comparison with it that cannot run is a failure here.
export QF_REQUIRE_PASMO=1
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQF_WERROR=ON
cmake --build build -j"$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQF_SANITIZE=ON -DQF_WERROR=ON -DQF_BUILD_GUI=OFF -DQF_BUILD_BENCH=OFF
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# Each fuzz harness briefly, so they keep building and shallow faults show at once.
bash scripts/fuzz.sh 10

# The window's suite under the sanitizers, with leak detection. The
# suppressions file may admit only start-up allocations of the libraries Qt
# brings, matched by their own frames; a leak in our code fails the run.
cmake -S . -B build-asan-gui -DCMAKE_BUILD_TYPE=Debug -DQF_SANITIZE=ON -DQF_WERROR=ON -DQF_BUILD_GUI=ON \
  -DQF_BUILD_GUI_TESTS_ONLY=ON -DQF_BUILD_BENCH=OFF
cmake --build build-asan-gui --target qf_gui_tests -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tests/gui/lsan-qt.supp:print_suppressions=1" \
  UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
  ctest --test-dir build-asan-gui -L gui --output-on-failure
