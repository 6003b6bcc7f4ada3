#!/usr/bin/env bash
# Runs the test suite of one build folder under a virtual X server with a real
# Mesa GL context, a throw-away HOME and no desktop theme.
set -euo pipefail
build=${1:-build}
shift || true
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime"
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= LIBGL_ALWAYS_SOFTWARE=1
jobs=$(nproc)
# -noreset: every test is its own X client, and a server that resets whenever
# the last one leaves refuses the next one that connects meanwhile.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" "$@"
