#!/usr/bin/env bash
# Writes the shipped hit-line levels (assets/LevelData/HitLine/hitline_1 to hitline_10) from the
# fixed seed.
#   app/tools/hitline/make_levels.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
build="${1:-$root/build}"
"$build/app/tools/hitline/hitline_generate" --out "$root/assets/LevelData/HitLine" --seed 21
