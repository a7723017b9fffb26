#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it. Without a display it plays the
# built-in demo headless (rendering offscreen) and says where the screenshots and report went.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target outrigger
exe=build/release/app/outrigger

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${OUTRIGGER_DEMO:-}" ]; then
  exec "$exe" "$@"
fi

out="${OUTRIGGER_DEMO_OUT:-$PWD/out/demo}"
mkdir -p "$out"
echo "No display: playing the built-in demo offscreen."
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$exe" --replay content/replays/demo.json \
  --data-dir "$out/data" --report "$out/report.json" \
  --screenshot "$out/screenshot-1.png" --at-frame 300 \
  --screenshot "$out/screenshot-2.png" --at-frame 900 \
  --screenshot "$out/screenshot-3.png" --at-frame 1800 "$@"
echo "Demo finished."
echo "  report:      $out/report.json"
echo "  screenshots: $out/screenshot*.png"
