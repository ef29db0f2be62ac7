#!/usr/bin/env bash
# Writes the shipped roll-ball levels (assets/LevelData/RollBall/: a package per style and a folder
# of level records each) from the fixed seed. Boards grow from 3x3 to 7x7 and the fewest slides from
# 1 to 15, never falling from one level to the next.
#   app/tools/rollball/make_levels.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
build="${1:-$root/build}"
out="$root/assets/LevelData/RollBall"
rm -rf "$out"
"$build/app/tools/rollball/rollball_generate" --out-dir "$out" --seed 9 --count 30 \
  --pack rollball_1=3-3:1-2 --pack rollball_2=3-4:2-3 --pack rollball_3=4-4:3-5 --pack rollball_4=4-4:5-6 \
  --pack rollball_5=4-5:6-7 --pack rollball_6=5-5:7-8 --pack rollball_7=5-5:8-10 --pack rollball_8=5-6:10-11 \
  --pack rollball_9=6-6:11-12 --pack rollball_11=6-6:12-14 --pack rollball_12=6-7:14-15
