#!/usr/bin/env bash
# Writes the shipped fill levels (assets/LevelData/Fill/fill_1 to fill_20) from the fixed seed,
# each level with the solver's answer.
#   app/tools/fill/make_levels.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
build="${1:-$root/build}"
"$build/app/tools/fill/fill_generate" --out "$root/assets/LevelData/Fill" --seed 19
