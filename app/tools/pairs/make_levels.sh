#!/usr/bin/env bash
# Writes the shipped pairs levels (assets/LevelData/Line/line_1 to line_10) from the fixed seed.
# Sides rise from 5x5 in the first style to 12x12, the largest the board's layout fits.
#   app/tools/pairs/make_levels.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
build="${1:-$root/build}"
"$build/app/tools/pairs/pairs_generate" --out-dir "$root/assets/LevelData/Line" --seed 18 --count 30 \
  --pack line_1=5-7 --pack line_2=5-7 --pack line_3=6-7 --pack line_4=6-8 --pack line_5=7-8 \
  --pack line_6=7-9 --pack line_7=8-10 --pack line_8=9-10 --pack line_9=10-11 --pack line_10=11-12
