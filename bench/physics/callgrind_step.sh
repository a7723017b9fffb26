#!/bin/sh
# Instructions per physics step, ours and the bare floor, counted by callgrind (stable on a busy
# machine, unlike wall time). Usage: bench/physics/callgrind_step.sh <build dir>
set -e
bin="$1/bench/physics/bench_physics"
out=$(mktemp -d)
idOf() { grep -m1 "^c\?fn=([0-9]*) .*$2" "$1" | sed 's/^c\?fn=(\([0-9]*\)).*/(\1)/'; }
perstep() {  # file, measured step function, the call inside it that counts the steps
  calls=$(awk -v s="$(idOf "$1" "$2")" -v t="$(idOf "$1" "$3")" '
    $1 ~ /^fn=/ { split($1, a, "="); fn = a[2]; next }
    $1 ~ /^cfn=/ { split($1, a, "="); cfn = a[2]; next }
    $1 ~ /^calls=/ { if (fn == s && cfn == t) { split($1, b, "="); n += b[2] } } END { print n }' "$1")
  total=$(grep -m1 "^totals:\|^summary:" "$1" | awk '{print $2}')
  echo $((total / calls))
}
valgrind --tool=callgrind --callgrind-out-file="$out/game" --toggle-collect='og::(anonymous namespace)::stepGame*' \
  "$bin" --benchmark_filter=BM_PhysicsWorldStep --benchmark_min_time=0.05 >/dev/null 2>&1
valgrind --tool=callgrind --callgrind-out-file="$out/bare" --toggle-collect='og::(anonymous namespace)::stepBare*' \
  "$bin" --benchmark_filter=BM_BareBulletStep/ --benchmark_min_time=0.05 >/dev/null 2>&1
ours=$(perstep "$out/game" "stepGame" "og::PhysicsWorld::fixedStep")
valgrind --tool=callgrind --callgrind-out-file="$out/exact" --toggle-collect='og::(anonymous namespace)::stepBare*' \
  "$bin" --benchmark_filter=BM_BareBulletStepExactRays --benchmark_min_time=0.05 >/dev/null 2>&1
floor=$(perstep "$out/bare" "stepBare" "btDiscreteDynamicsWorld::stepSimulation")
exact=$(perstep "$out/exact" "stepBare" "btDiscreteDynamicsWorld::stepSimulation")
echo "instructions per step: ours $ours, floor $floor, ratio $(echo "scale=3; $ours / $floor" | bc)"
echo "against the floor with exact box rays: $exact, ratio $(echo "scale=3; $ours / $exact" | bc)"
echo "profiles in $out"
