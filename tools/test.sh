#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers on and runs every test, headless; then
# builds every fuzz target with clang and runs each briefly, so the fuzzing build keeps working.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
# A failed test runs up to twice more: LeakSanitizer's own tracer now and then crashes in its exit-time
# check while Qt's pool threads wind down ("Tracer caught signal 11"), after every test function
# has passed, and under a full machine it has done so twice in a row. A real failure fails every
# time.
QT_QPA_PLATFORM=offscreen ctest --preset ci -j "$(nproc)" --repeat until-pass:3
bash tools/fuzz.sh all 10
