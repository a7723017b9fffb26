#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time under
# AddressSanitizer, seeded from content/. Any crash fails the run; its input is kept in
# build/fuzz/crashes/ and belongs in tests/fixtures/fuzz/ once fixed.
#   scripts/fuzz.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
jobs="${OUTRIGGER_JOBS:-$(nproc)}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target scene_fuzz replay_fuzz material_fuzz sound_fuzz settings_fuzz
out=build/fuzz
mkdir -p "$out/crashes"
seed() {  # target, then the seed files
  local dir="$out/corpus/$1"
  mkdir -p "$dir"
  shift
  # Named by their folder too: a scene and a prefab may share a file name.
  local f
  for f in "$@"; do cp "$f" "$dir/$(basename "$(dirname "$f")")-$(basename "$f")"; done
  cp tests/fixtures/fuzz/* "$dir/" 2>/dev/null || true
}
seed scene_fuzz content/scenes/*.json content/prefabs/*.json
seed replay_fuzz content/replays/*.json
seed material_fuzz content/materials.json
seed sound_fuzz content/sounds/sounds.json
seed settings_fuzz content/settings.json
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
for t in scene_fuzz replay_fuzz material_fuzz sound_fuzz settings_fuzz; do
  "$out/fuzz/$t" "$out/corpus/$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/crashes/$t-" -print_final_stats=1 2>"$out/$t.log" || { tail -40 "$out/$t.log"; echo "fuzz: $t found a crash"; exit 1; }
  echo "fuzz: $t: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$') executions, no crash"
done
