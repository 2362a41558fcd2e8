#!/usr/bin/env bash
# One report of the figures: builds the benchmarks in Release (into
# build-figures/), runs every benchmark of bench/ and prints each figure
# beside the reference measured in the same run that does the same work in
# the least way (a run named X_reference for the figure X), one line each:
# figure, value, reference, ratio. Then the rebuild against SQLite's
# REINDEX of the same amount of data (when sqlite3 is installed), and the
# CPU an idle main menu uses over 10 seconds in a real terminal (tmux)
# against `sleep 10` measured the same way.
# Usage: scripts/figures.sh [build-dir]      (default: build-figures)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-figures}
# The figures the report must have; any other bench_*.cpp is run as well.
expected="rebuild findkey termindex print terminal_bytes packs analysis typing"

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

# Each figure beside its reference, from the benchmark's JSON: X beside
# X_reference (for "X/arg", "X_reference/arg"), byte counts beside their
# floor_bytes (or a full repaint); a run that times its reference in its
# own iterations gives wall_x (and ref_ms), which is taken first, as it
# compares under the same load of the disk; a benchmark whose runs share one
# reference names it "...Reference..."; the sort benchmark pairs X with
# X_stdsort.
summarise() {
  python3 - "$1" <<'EOF'
import json, sys
runs = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("run_type", "iteration") == "iteration"]
byname = {b["name"]: b for b in runs}
def ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b["real_time"] * scale
def fmt(t):
    if t < 0.001:
        return f"{t * 1e6:.1f} ns"
    return f"{t * 1000:.1f} us" if t < 1 else f"{t:.2f} ms"
def referenceof(name):
    base, sep, rest = name.partition("/")
    return base + "_reference" + sep + rest
def isreference(name):
    base = name.partition("/")[0]
    return base.endswith("_reference") or base.endswith("_stdsort") or "Reference" in base
shared = [b for b in runs if "Reference" in b["name"].partition("/")[0]]
rows = []
for b in runs:
    name = b["name"]
    if isreference(name):
        continue
    extra = ""
    for key in ("probes_per_search", "max_probes", "matches", "cpu_x", "sortonly_wall_x"):
        if key in b:
            extra += f"  {key} {b[key]:.4g}"
    if "bytes" in b and "floor_bytes" in b:
        rows.append((name, f"{b['bytes']:.0f} bytes", f"changed-cell floor {b['floor_bytes']:.0f} bytes",
                     f"x{b['bytes'] / b['floor_bytes']:.2f}" if b["floor_bytes"] else "-"))
        continue
    if "bytes" in b and "repaint_bytes" in b:
        rows.append((name, f"{b['bytes']:.0f} bytes", f"full repaint {b['repaint_bytes']:.0f} bytes (a ceiling)",
                     f"x{b['bytes'] / b['repaint_bytes']:.3f}" if b["repaint_bytes"] else "-"))
        continue
    paired = [byname[n] for n in (referenceof(name), name + "_stdsort") if n in byname]
    if "wall_x" in b:
        ref = f"reference in the same iterations {b['ref_ms']:.2f} ms" if "ref_ms" in b else "reference in the same iterations"
        rows.append((name, fmt(ms(b)), ref, f"x{b['wall_x']:.2f}{extra}"))
        continue
    refs = paired or shared
    if not refs:
        rows.append((name, fmt(ms(b)), "no reference", "-" + extra))
    for r in refs:
        rows.append((name, fmt(ms(b)), f"{r['name']} {fmt(ms(r))}", f"x{ms(b) / ms(r):.2f}{extra}"))
if not rows:
    print("  (no runs)")
w = [max(len(r[i]) for r in rows) for i in range(3)] if rows else []
for r in rows:
    print(f"  {r[0]:<{w[0]}}  {r[1]:>{w[1]}}  {r[2]:<{w[2]}}  {r[3]}")
EOF
}

# The rebuild's time in this run, for the SQLite comparison.
rebuildms() {
  python3 - "$1" <<'EOF'
import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["name"] == "BM_rebuild_nine_indexes" and b.get("run_type", "iteration") == "iteration":
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
        print(b["real_time"] * scale)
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
echo "== Rebuild of the nine indexes against SQLite's REINDEX of the same data"
if ! command -v sqlite3 >/dev/null; then
  echo "  missing: sqlite3 is not installed (scripts/packages.txt)"
elif [ ! -s "$out/bench_rebuild.json" ]; then
  echo "  no rebuild figure in this run"
else
  # Two tables of 32767 rows (word, meaning, four values) with the nine
  # indexes of the two data files; REINDEX rebuilds all nine, durably, as
  # the rebuild does. The best of three runs.
  db="$out/reindex.db"
  table() {
    echo "CREATE TABLE $1(word TEXT, meaning TEXT, v1 INT, v2 INT, v3 INT, v4 INT);"
    echo "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32767)"
    echo "INSERT INTO $1 SELECT substr(hex(randomblob(8)), 1, 2 + abs(random()) % 13),"
    echo "  substr(hex(randomblob(8)), 1, 2 + abs(random()) % 13), abs(random()) % 3200 - 200,"
    echo "  CASE WHEN i % 3 = 0 THEN 0 ELSE abs(random()) % 3200 - 200 END, abs(random()) % 3200 - 200,"
    echo "  abs(random()) % 3200 - 200 FROM n;"
  }
  {
    table hebrew; table enochian
    echo "CREATE INDEX hword ON hebrew(word); CREATE INDEX hsng ON hebrew(v1);"
    echo "CREATE INDEX hfin ON hebrew(v2) WHERE v2 <> 0; CREATE INDEX ewords ON enochian(word);"
    echo "CREATE INDEX eas ON enochian(v1); CREATE INDEX eoctal ON enochian(v2); CREATE INDEX egeo ON enochian(v3);"
    echo "CREATE INDEX ehse ON enochian(v4); CREATE INDEX emn ON enochian(meaning);"
  } | sqlite3 "$db"
  best=$(for _ in 1 2 3; do printf '.timer on\nREINDEX;\n' | sqlite3 "$db"; done |
    awk '/Run Time/ { t = $4 * 1000; if (best == "" || t < best) best = t } END { print best }')
  ours=$(rebuildms "$out/bench_rebuild.json")
  awk -v a="$ours" -v b="$best" 'BEGIN {
    printf "  BM_rebuild_nine_indexes  %.2f ms  sqlite3 REINDEX of the same nine indexes %.2f ms  x%.2f\n", a, b, a / b }'
fi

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
