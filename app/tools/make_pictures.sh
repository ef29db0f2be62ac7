#!/usr/bin/env bash
# Draws every picture the tools make (each *_draw program) into the project's assets, building
# the tool programs first. `git diff assets/` then shows what changed.
#   app/tools/make_pictures.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
cmake --build "$build" --target tools
for tool in "$build"/app/tools/*_draw "$build"/app/tools/*/*_draw; do
  if [ -x "$tool" ]; then "$tool" --assets "$here/../../assets" > /dev/null; fi
done
