#!/bin/bash
# Writes docs/design.png, docs/design-sam.png and docs/design-frame.png: the Design window as the
# window's test suite draws it offscreen. Run from the source folder after a build.
set -euo pipefail
cd "$(dirname "$0")/.."
QT_QPA_PLATFORM=offscreen QF_SCREENSHOT_DIR="$PWD/docs" build/qf_gui_tests \
  --gtest_also_run_disabled_tests --gtest_filter='DesignScreenshots.*'
