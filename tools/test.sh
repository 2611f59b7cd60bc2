#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers on and runs every test, headless; then
# builds every fuzz target with clang and runs each briefly, so the fuzzing build keeps working.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
# A failed test runs once more: LeakSanitizer's own tracer now and then crashes in its exit-time
# check while Qt's pool threads wind down ("Tracer caught signal 11"), after every test function
# has passed. A real failure fails both times.
QT_QPA_PLATFORM=offscreen ctest --preset ci -j "$(nproc)" --repeat until-pass:2
bash tools/fuzz.sh all 10
