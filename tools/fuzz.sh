#!/usr/bin/env bash
# Fuzzes the targets of fuzz/ for a while:
#   tools/fuzz.sh TARGET SECONDS [libFuzzer options...]   one target
#   tools/fuzz.sh all SECONDS                             every target, side by side (CI)
# TARGET is a fuzz/<TARGET>_fuzz.cpp or fuzz/screens/<TARGET>_fuzz.cpp name (world_codec,
# game_sync, chat, mail, ...).
# Builds with clang and libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer in
# build/fuzz, starts from the target's seeds and keeps what it learns in build/fuzz/corpus/,
# so the seeds in the tree stay small. A finding is written to build/fuzz/findings/ and makes
# the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: tools/fuzz.sh TARGET|all SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target="$1"
seconds="$2"
shift 2

targets=()
for source in fuzz/*_fuzz.cpp fuzz/screens/*_fuzz.cpp; do
  name="$(basename "$source" _fuzz.cpp)"
  if [ "$target" = all ] || [ "$target" = "$name" ]; then
    targets+=("$name")
  fi
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz target fuzz/${target}_fuzz.cpp or fuzz/screens/${target}_fuzz.cpp" >&2
  exit 2
fi

bash tools/install_deps.sh

# Processors to use for the build and the runs; VT_FUZZ_JOBS lowers it on a shared machine.
jobs="${VT_FUZZ_JOBS:-$(nproc)}"
build=build/fuzz
mkdir -p build
# Several runs may start at once: one configures and builds at a time. The layers build as
# shared libraries (the Debug type), so the targets link quickly, with Qt's own checks on;
# -O1 with line tables keeps the build short and the reports readable.
(
  flock 9
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
    -DCMAKE_CXX_COMPILER=clang++-14 \
    -DVT_FUZZ=ON -DVT_BUILD_TESTS=OFF -DVT_SANITIZE=OFF >/dev/null
  if [ "$target" = all ]; then
    cmake --build "$build" -j "$jobs" --target vt_fuzz_targets
  else
    cmake --build "$build" -j "$jobs" --target "${target}_fuzz"
  fi
) 9>"$build.lock"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

run() {
  local name="$1"
  shift
  local corpus="$build/corpus/$name"
  local findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  "$build/fuzz/${name}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/" "$@" "$corpus" "fuzz/corpus/$name"
}

if [ "$target" != all ]; then
  run "$target" "$@"
  exit
fi

# The targets side by side, as many at a time as there are processors to use, each one's
# output kept in its log; an input that runs longer than the timeout counts as a finding.
logs="$build/logs"
mkdir -p "$logs"
failed=()
declare -A running=()
finish_one() {
  local done_pid
  wait -n -p done_pid "${!running[@]}" || failed+=("${running[$done_pid]}")
  unset "running[$done_pid]"
}
for name in "${targets[@]}"; do
  while [ ${#running[@]} -ge "$jobs" ]; do
    finish_one
  done
  run "$name" -timeout=30 "$@" >"$logs/$name.log" 2>&1 &
  running[$!]="$name"
done
while [ ${#running[@]} -gt 0 ]; do
  finish_one
done
for name in "${targets[@]}"; do
  echo "$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$name.log" | grep -o '[0-9]*$' || echo 0) inputs"
done
if [ ${#failed[@]} -gt 0 ]; then
  for name in "${failed[@]}"; do
    echo "--- $name (log: $logs/$name.log)" >&2
    tail -n 40 "$logs/$name.log" >&2
  done
  exit 1
fi
