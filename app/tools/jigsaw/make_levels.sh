#!/usr/bin/env bash
# The exact command that wrote the shipped jigsaw levels.
#   app/tools/jigsaw/make_levels.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../../build}"
"$build/app/tools/jigsaw/jigsaw_generate" --out "$here/../../../assets/LevelData/Jigsaw"
