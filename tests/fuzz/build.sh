#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/ (installing clang and its runtime first when they are missing), then
# prints how to run them. CI builds the same harnesses with GCC and a replay driver instead
# (tests/fuzz/CMakeLists.txt); it does not fuzz.
#   tests/fuzz/build.sh && build-fuzz/tests/fuzz/layout_fuzz -dict=tests/fuzz/layout.dict \
#       -max_total_time=300 /tmp/layout-corpus tests/fuzz/corpus/layout
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir="${BUILD_DIR:-$root/build-fuzz}"
jobs="${GAME_JOBS:-$(nproc)}"

"$root/scripts/setup"
need=()
for p in clang-14 libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq "${need[@]}"
fi

# clang 14 cannot emit the function check's prologue data for a coroutine's split parts once
# sanitizer coverage is on ("Cannot represent a difference across sections"): that one check
# stays off.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
gen=()
if command -v ninja >/dev/null 2>&1; then gen=(-G Ninja); fi
cmake -S "$root" -B "$dir" "${gen[@]}" \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF -DGAME_BUILD_FUZZ=ON >/dev/null
harnesses=(layout_fuzz line_levels_fuzz stored_records_fuzz reward_string_fuzz)
cmake --build "$dir" -j "$jobs" --target "${harnesses[@]}"
for h in "${harnesses[@]}"; do echo "built $dir/tests/fuzz/$h"; done
