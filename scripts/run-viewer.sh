#!/usr/bin/env bash
# Starts the viewer in the sample folder, so it opens the bundled scene list.
# Without a display it runs under a virtual X server.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
cd "$(dirname "$0")/../samples"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/orvix"
fi
exec "$build/orvix"
