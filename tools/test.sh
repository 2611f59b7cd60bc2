#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers on and runs every test, headless; then
# builds every fuzz target with clang and runs each briefly, so the fuzzing build keeps working.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --preset ci -j "$(nproc)"
bash tools/fuzz.sh all 10
