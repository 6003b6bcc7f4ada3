#!/usr/bin/env bash
# Runs every benchmark program of a build folder (GL benchmarks need X).
set -euo pipefail
build=${1:-build}
for b in "$build"/bench/*_bench; do
  [ -x "$b" ] || continue
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$b"
done
