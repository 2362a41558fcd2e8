#!/usr/bin/env bash
# One report of the figures: builds the benchmarks in Release (into
# build-figures/), runs every benchmark of bench/ and prints each figure
# beside the reference measured in the same run, then measures the CPU an
# idle main menu uses over 10 seconds in a real terminal (tmux) against
# `sleep 10` measured the same way.
# Usage: scripts/figures.sh [build-dir]      (default: build-figures)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-figures}
# The figures the report must have; any other bench_*.cpp is run as well.
expected="rebuild findkey termindex print terminal_bytes typing"

echo "== Building the benchmarks (Release) in $build"
# Release at -O2: GCC 12 at -O3 reports false -Wrestrict warnings inside
# std::string, which the warnings-as-errors build refuses.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
  -DNUMERIKA_BENCH=ON -DNUMERIKA_SANITIZE=OFF >/dev/null
benches=()
for src in "$root"/bench/bench_*.cpp; do
  [ -e "$src" ] || continue
  benches+=("$(basename "$src" .cpp)")
done
ninja -C "$build" "${benches[@]}" nummain >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Each figure beside its reference, from the benchmark's JSON: references
# are the runs named "...reference..." (or a run's own "_stdsort"
# counterpart); byte counts are compared with the full repaint.
summarise() {
  python3 - "$1" <<'EOF'
import json, sys
runs = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("run_type", "iteration") == "iteration"]
def ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b["real_time"] * scale
def fmt(t):
    if t < 0.001:
        return f"{t * 1e6:.1f} ns"
    return f"{t * 1000:.1f} us" if t < 1 else f"{t:.2f} ms"
names = [b["name"] for b in runs]
refs = [b for b in runs if "eference" in b["name"]]
shown = False
for b in runs:
    name = b["name"]
    if b in refs or name.endswith("_stdsort"):
        continue
    extra = ""
    for key in ("probes_per_search", "max_probes", "matches", "cpu_x", "wall_x"):
        if key in b:
            extra += f"  {key} {b[key]:.4g}"
    if "bytes" in b and "repaint_bytes" in b:
        print(f"  {name}: {b['bytes']:.0f} bytes sent; reference full repaint of that screen "
              f"{b['repaint_bytes']:.0f} bytes; {b['bytes'] / b['repaint_bytes']:.3f} of a repaint")
        shown = True
        continue
    own = [r for r in runs if r["name"] == name + "_stdsort"]
    for r in own or refs:
        print(f"  {name}: {fmt(ms(b))}; reference {r['name']}: {fmt(ms(r))}; x{ms(b) / ms(r):.2f}{extra}")
        shown = True
    if not (own or refs):
        print(f"  {name}: {fmt(ms(b))}; no reference in this benchmark{extra}")
        shown = True
if not shown:
    print("  (no runs)")
EOF
}

for name in $expected; do
  [ -e "$root/bench/bench_$name.cpp" ] || echo "== bench_$name: missing"
done
for bench in "${benches[@]}"; do
  echo
  echo "== $bench"
  if ! "$build/bin/$bench" --benchmark_out="$out/$bench.json" --benchmark_out_format=json --benchmark_color=false \
      >"$out/$bench.txt" 2>&1; then
    echo "  failed:"; sed 's/^/    /' "$out/$bench.txt"; continue
  fi
  summarise "$out/$bench.json"
done

echo
echo "== Idle main menu: CPU over 10 s (tmux, 80 x 25)"
if ! command -v tmux >/dev/null; then
  echo "  missing: tmux is not installed"
  exit 0
fi
work="$out/workspace"
mkdir -p "$work"
printf 'A:\r\nC:\r\n%s/\r\n\r\n' "$build/bin" >"$work/numerika.set"
cp "$root/data/numerika.scr" "$work/numerika.scr"
: >"$work/numerika.dat"
: >"$work/numcalls.dat"
server="nk-figures-$$"
tm() { tmux -L "$server" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true; rm -rf "$out"' EXIT
tm set -g exit-empty off \; set -g status off \; set -g default-terminal tmux-256color \; \
  new-session -d -s main -x 80 -y 25 -c "$work" "exec $build/bin/nummain"
for _ in $(seq 100); do tm capture-pane -p -t main | grep -q "Main Menu" && break; sleep 0.05; done
pid=$(tm display -p -t main '#{pane_pid}')
sleep 11 &
ref=$!
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
a0=$(ticks "$pid"); r0=$(ticks "$ref")
sleep 10
a1=$(ticks "$pid"); r1=$(ticks "$ref")
kill "$ref" 2>/dev/null || true
awk -v a=$((a1 - a0)) -v r=$((r1 - r0)) -v hz="$hz" 'BEGIN {
  printf "  nummain at the main menu: %d ticks = %.3f s of CPU in 10 s (%.2f%% of one core)\n", a, a / hz, 100 * a / hz / 10
  printf "  reference sleep 10:        %d ticks = %.3f s of CPU in 10 s\n", r, r / hz }'
