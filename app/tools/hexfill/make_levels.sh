#!/usr/bin/env bash
# Writes the shipped hexagon-fill levels: assets/LevelData/SixFill/sixfill_1.txt to sixfill_25.txt.
#   app/tools/hexfill/make_levels.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../../build}"
"$build/app/tools/hexfill/hexfill_generate" --out "$here/../../../assets/LevelData/SixFill"
