#!/usr/bin/env bash
# Writes every mode's shipped levels with its generator (each app/tools/<mode>/make_levels.sh),
# building the tool programs first. `git diff assets/` then shows what changed.
#   app/tools/make_levels.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
cmake --build "$build" --target tools
for script in "$here"/*/make_levels.sh; do
  "$script" "$build"
done
