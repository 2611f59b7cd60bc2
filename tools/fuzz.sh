#!/usr/bin/env bash
# Fuzzes one target of fuzz/ for a while: tools/fuzz.sh TARGET SECONDS [libFuzzer options...]
# TARGET is a fuzz/<TARGET>_fuzz.cpp name (world_codec, game_sync, config_file, ...).
# Builds with clang and libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer in
# build/fuzz, starts from the target's seeds and keeps what it learns in build/fuzz/corpus/,
# so the seeds in the tree stay small. A finding is written to build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: tools/fuzz.sh TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target="$1"
seconds="$2"
shift 2
if [ ! -f "fuzz/${target}_fuzz.cpp" ]; then
  echo "no fuzz target fuzz/${target}_fuzz.cpp" >&2
  exit 2
fi

bash tools/install_deps.sh
if ! command -v clang++-14 >/dev/null ||
   ! ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends clang-14 libclang-rt-14-dev
fi

build=build/fuzz
mkdir -p build
# Several runs may start at once: one configures and builds at a time.
(
  flock 9
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 \
    -DVT_FUZZ=ON -DVT_BUILD_TESTS=OFF -DVT_SANITIZE=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target "${target}_fuzz"
) 9>"$build.lock"

corpus="$build/corpus/$target"
findings="$build/findings/$target"
mkdir -p "$corpus" "$findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
exec "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$findings/" "$@" "$corpus" "fuzz/corpus/$target"
