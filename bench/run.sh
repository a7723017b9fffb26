#!/usr/bin/env bash
# Builds Release, runs every benchmark (each one alternating the game's frame and its floor's
# frame in one run where it has a floor) and prints the performance table of the README: medians
# and min–max over the repetitions, ratios to the floors, and the machine's core count and load.
#
#   bench/run.sh [repetitions]     (default 5; BENCH_JOBS sets the build's -j, default 4)
set -euo pipefail
cd "$(dirname "$0")/.."
reps="${1:-5}"
jobs="${BENCH_JOBS:-4}"
out="build/release/bench/results"

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target \
  bench_core bench_prefs bench_physics bench_render_scenes bench_app bench_truck_crane outrigger >/dev/null
mkdir -p "$out"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy OUTRIGGER_CONTENT="$PWD/content"
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
run() {  # run NAME BINARY [FILTER]
  local name="$1" bin="$2" filter="${3:-.}"
  echo "running $name ..." >&2
  local exe
  exe="$(find build/release/bench -name "$bin" -type f -perm -u+x | head -n 1)"
  "$exe" --benchmark_filter="$filter" --benchmark_repetitions="$reps" \
    --benchmark_report_aggregates_only=false --benchmark_format=json --benchmark_out_format=json \
    --benchmark_out="$out/$name.json" >/dev/null 2>"$out/$name.log" || echo "$name failed: see $out/$name.log" >&2
}
run core bench_core
run prefs bench_prefs
run physics bench_physics 'BM_OverheadRatio|BM_PhysicsWorldStep'
run yard bench_truck_crane
run switch bench_app
run scenes bench_render_scenes
# Peak resident memory of the game on the yard, headless and in an offscreen window, in turn.
memory() {
  local tmp
  tmp="$(mktemp -d)"
  : >"$out/memory_headless.kb"
  : >"$out/memory_window.kb"
  if [ ! -x /usr/bin/time ]; then echo "memory skipped: /usr/bin/time is missing" >&2; return; fi
  echo "running memory ..." >&2
  for _ in $(seq "$reps"); do
    for mode in headless window; do
      local flags=()
      if [ "$mode" = headless ]; then flags=(--headless); else flags=(--size 1280x720); fi
      /usr/bin/time -f %M -o "$tmp/kb" build/release/app/outrigger "${flags[@]}" --scene yard --frames 100 --dt 0.02 \
        --data-dir "$tmp/data" >/dev/null 2>&1 && cat "$tmp/kb" >>"$out/memory_$mode.kb" || echo "memory ($mode) failed" >&2
    done
  done
  rm -rf "$tmp"
}
memory
load_after="$(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$out" "$(nproc)" "$load_before" "$load_after" <<'PY'
import json, os, statistics, sys
out, cores, before, after = sys.argv[1:5]

def runs(name, bench):
    path = os.path.join(out, name + ".json")
    if not os.path.exists(path):
        return []
    try:
        data = json.load(open(path))
    except ValueError:  # a benchmark that crashed leaves its file unfinished
        return []
    return [b for b in data.get("benchmarks", [])
            if b.get("run_type") == "iteration" and b["run_name"].startswith(bench) and "error_occurred" not in b]

def spread(values, fmt):
    if not values:
        return "—"
    m = statistics.median(values)
    return f"{fmt(m)} ({fmt(min(values))}–{fmt(max(values))})" if len(values) > 1 else fmt(m)

def ms(v): return f"{v:.2f} ms" if v < 10 else f"{v:.0f} ms"
def us(v): return f"{v:.1f} µs"
def ns(v): return f"{v:.0f} ns"
def x(v): return f"{v:.2f}×"
def n(v): return f"{v:,.0f}"

def seconds(b, to):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
    return b["real_time"] * scale / to

rows = []
def timed(label, name, bench, unit, fmt, aim):
    rs = runs(name, bench)
    rows.append((label, spread([seconds(b, unit) for b in rs], fmt), "—", "—", aim))

timed("Frame of 1,000 objects, 3 components each", "core", "BM_Frame1000Objects", 1e-6, us, "under 0.1 ms")
timed("Loading a 1,000-object scene from JSON", "core", "BM_Load1000ObjectScene", 1e-3, ms, "under 20 ms")
timed("Preference read", "prefs", "BM_PrefRead", 1e-9, ns, "under 100 ns")
timed("End-of-frame commit of 100 changed keys", "prefs", "BM_CommitFrame100Keys", 1e-3, ms, "under 1 ms")
timed("Yard frame headless (both trucks, six loads)", "yard", "BM_YardFrame", 1e-6, us, "≤ 10 µs")
timed("Scene switch, menu to the largest crane level", "switch", "BM_MenuToCraneLevel/3", 1e-3, ms, "under 300 ms")

rs = runs("physics", "BM_OverheadRatio/")
rows.append(("Physics step, the truck, the hook and 20 crates, vs bare Bullet with the same exact box rays",
             spread([b["ours_us"] for b in rs], us), spread([b["floorExactRays_us"] for b in rs], us),
             spread([b["ratioExactRays"] for b in rs], x), "≤ 1.2×"))
rows.append(("The same step vs bare Bullet with a minimal ray wheel (one plain impulse a wheel)",
             spread([b["ours_us"] for b in rs], us), spread([b["floor_us"] for b in rs], us),
             spread([b["ratio"] for b in rs], x), ""))
for count in (20, 200, 1000):
    rs = runs("physics", f"BM_OverheadRatioAwakeBodies/{count}/")
    rows.append((f"Physics step, {count:,} awake crates and the truck, vs bare Bullet with the same rays",
                 spread([b["ours_us"] for b in rs], us), spread([b["floorExactRays_us"] for b in rs], us),
                 spread([b["ratioExactRays"] for b in rs], x), "≤ 1.2×"))

def kb(mode):
    path = os.path.join(out, f"memory_{mode}.kb")
    return [float(l) for l in open(path)] if os.path.exists(path) else []
def mb(v): return f"{v / 1024:.0f} MB"
rows.append(("Peak memory (max RSS), the yard headless, 100 frames", spread(kb("headless"), mb), "—", "—", "≤ 40 MB"))
rows.append(("Peak memory (max RSS), the yard in a 1280 × 720 offscreen window, 100 frames", spread(kb("window"), mb), "—", "—", "≤ 200 MB"))

aims = {0: "≤ 1.5×", 1: "≤ 2×", 2: "≤ 2.5×"}
for scene, label in (("0", "yard"), ("1", "crane level 1")):
    for q in (0, 1, 2):
        rs = runs("scenes", f"BM_SceneFrame/scene:{scene}/quality:{q}/")
        calls = f"{n(rs[0]['drawCalls'])} + {n(rs[0]['uiDrawCalls'])} UI draws, {n(rs[0]['triangles'])} triangles" if rs else ""
        rows.append((f"{label.capitalize()}, 1280 × 720 offscreen, quality {q}: CPU per frame, all threads ({calls})",
                     spread([b["workMs"] for b in rs], ms), spread([b["floorWorkMs"] for b in rs], ms),
                     spread([b["workRatio"] for b in rs], x), aims[q] if label == "yard" else ""))
print(f"{cores} cores; load average {before} before the run, {after} after.\n")
print("| What | Game, median (min–max) | Floor | Game / floor | Aim |")
print("|---|---|---|---|---|")
for r in rows:
    print("| " + " | ".join(r) + " |")
PY
