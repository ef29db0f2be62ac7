#!/usr/bin/env bash
# Writes the shipped one-stroke levels (assets/LevelData/OneLine/oneline_1 to oneline_10) from the
# fixed seed. Grids rise from 3x3 points in the first style to 8x8, strokes from 6 to 40
# segments; double lines from the second style on, one-way lines from the third.
#   app/tools/onestroke/make_levels.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
build="${1:-$root/build}"
"$build/app/tools/onestroke/onestroke_generate" --out-dir "$root/assets/LevelData/OneLine" --seed 20 --count 30 \
  --pack oneline_1=3-3:6-9:0:0 --pack oneline_2=3-4:7-12:1:0 --pack oneline_3=4-4:9-15:1:1 \
  --pack oneline_4=4-5:11-18:2:1 --pack oneline_5=5-5:13-21:2:2 --pack oneline_6=5-6:15-24:2:2 \
  --pack oneline_7=6-6:17-28:3:2 --pack oneline_8=6-7:20-32:3:3 --pack oneline_9=7-7:23-36:3:3 \
  --pack oneline_10=7-8:26-40:4:3
