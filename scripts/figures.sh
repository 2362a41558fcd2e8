#!/usr/bin/env bash
# One report of the figures: builds the benchmarks in Release (into
# build-figures/), runs every benchmark of bench/ and prints each figure
# beside the reference measured in the same run that does the same work in
# the least way (a run named X_reference for the figure X, or a reference
# timed in the figure's own iterations), one line each: figure, value,
# reference, ratio; a second like-for-like reference gets its own line.
# Every figure is the least of NUMERIKA_FIGURE_RUNS (default 5) interleaved
# repetitions. Then the rebuild against SQLite's REINDEX of the same amount
# of data, the start-up against sqlite3's, find of 1000 values against
# SQLite's answer from the same export (when sqlite3 is installed), and
# the CPU an idle main menu uses over 10 seconds in a real terminal (tmux)
# against `sleep 10` measured the same way. (The methods of a word against
# one analyseword are BM_MethodsOfAWord beside its reference in
# bench_analysis.)
# Usage: scripts/figures.sh [build-dir]      (default: build-figures)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-figures}
# Repetitions of every figure (interleaved); each is reported at its least.
runs=${NUMERIKA_FIGURE_RUNS:-5}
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
ninja -C "$build" "${benches[@]}" numerika nummain numlex >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Each figure beside its reference, from the benchmark's JSON. Every run
# is repeated $runs times, the repetitions of all runs of one benchmark
# interleaved in random order, and each figure and each reference is the
# minimum of its repetitions; the ratio is figure minimum / reference
# minimum. Pairs: X beside X_reference (for "X/arg", "X_reference/arg"),
# byte counts beside their floor_bytes (or a full repaint); a run that
# times its reference in its own iterations gives ref_ms (and X_ref_ms for
# a second, like-for-like reference X), which is taken first, as it
# compares under the same load of the disk; a benchmark whose runs share
# one reference names it "...Reference..." or "BM_reference_..."; the sort
# benchmark pairs X with X_stdsort.
summarise() {
  python3 - "$1" <<'EOF'
import json, sys
every = json.load(open(sys.argv[1]))["benchmarks"]
# A benchmark that could not run is said, never read as a figure of 0.
for name in dict.fromkeys(b.get("run_name", b["name"]) for b in every if b.get("error_occurred")):
    print(f"  {name}: not measured: " + next(b.get("error_message", "") for b in every if b.get("run_name", b["name"]) == name))
runs = [b for b in every if b.get("run_type", "iteration") == "iteration" and not b.get("error_occurred")]
def ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b["real_time"] * scale
reps = {}
for b in runs:
    reps.setdefault(b.get("run_name", b["name"]), []).append(b)
names = list(reps)
def least(name, key=None):
    values = [ms(b) if key is None else b[key] for b in reps[name] if key is None or key in b]
    return min(values) if values else None
def fmt(t):
    if t < 0.001:
        return f"{t * 1e6:.1f} ns"
    return f"{t * 1000:.1f} us" if t < 1 else f"{t:.2f} ms"
def referenceof(name):
    base, sep, rest = name.partition("/")
    return base + "_reference" + sep + rest
def shares(name):
    base = name.partition("/")[0]
    return "Reference" in base or base.startswith("BM_reference")
def isreference(name):
    base = name.partition("/")[0]
    return base.endswith("_reference") or base.endswith("_stdsort") or shares(name)
shared = [n for n in names if shares(n)]
rows = []
for name in names:
    if isreference(name):
        continue
    first = reps[name][0]
    extra = ""
    for key in ("probes_per_search", "max_probes", "matches", "probes", "found_per_find", "cpu_x"):
        if key in first:
            extra += f"  {key} {least(name, key):.4g}"
    count = f" (min of {len(reps[name])})"
    if "bytes" in first and "floor_bytes" in first:
        b, f = least(name, "bytes"), least(name, "floor_bytes")
        rows.append((name, f"{b:.0f} bytes", f"changed-cell floor {f:.0f} bytes", f"x{b / f:.2f}" if f else "-"))
        continue
    if "bytes" in first and "repaint_bytes" in first:
        b, f = least(name, "bytes"), least(name, "repaint_bytes")
        rows.append((name, f"{b:.0f} bytes", f"full repaint {f:.0f} bytes (a ceiling)", f"x{b / f:.3f}" if f else "-"))
        continue
    t = least(name)
    samerun = sorted(k for k in first if k == "ref_ms" or k.endswith("_ref_ms"))
    if samerun:
        for k in samerun:
            r = least(name, k)
            label = "reference" if k == "ref_ms" else k[: -len("_ref_ms")].replace("_", " ") + " reference"
            rows.append((name, fmt(t) + count, f"{label} in the same iterations {fmt(r)}", f"x{t / r:.2f}{extra}"))
        continue
    paired = [n for n in (referenceof(name), name + "_stdsort") if n in reps]
    refs = paired or shared
    if not refs:
        rows.append((name, fmt(t) + count, "no reference", "-" + extra))
    for r in refs:
        rt = least(r)
        rows.append((name, fmt(t) + count, f"{r} {fmt(rt)}", f"x{t / rt:.2f}{extra}"))
if not rows:
    print("  (no runs)")
w = [max(len(r[i]) for r in rows) for i in range(3)] if rows else []
for r in rows:
    print(f"  {r[0]:<{w[0]}}  {r[1]:>{w[1]}}  {r[2]:<{w[2]}}  {r[3]}")
EOF
}

# The rebuild's time in this run (its least repetition), for the SQLite comparison.
rebuildms() {
  python3 - "$1" <<'EOF'
import json, sys
times = []
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["name"] == "BM_rebuild_nine_indexes" and b.get("run_type", "iteration") == "iteration":
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
        times.append(b["real_time"] * scale)
print(min(times))
EOF
}

for name in $expected; do
  [ -e "$root/bench/bench_$name.cpp" ] || echo "== bench_$name: missing"
done
for bench in "${benches[@]}"; do
  echo
  echo "== $bench"
  if ! "$build/bin/$bench" --benchmark_out="$out/$bench.json" --benchmark_out_format=json --benchmark_color=false \
      --benchmark_repetitions="$runs" --benchmark_enable_random_interleaving=true >"$out/$bench.txt" 2>&1; then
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

# Wall times of commands run one after another in turn (a, b, a, b, ...),
# printed as the least and the median of each and the ratio of the least.
# Usage: interleaved RUNS LABEL-A COMMAND-A LABEL-B COMMAND-B (commands as
# shell text, output thrown away).
interleaved() {
  python3 - "$@" <<'EOF'
import statistics, subprocess, sys, time
runs, la, ca, lb, cb = int(sys.argv[1]), *sys.argv[2:6]
times = {la: [], lb: []}
for i in range(runs):
    for label, command in ((la, ca), (lb, cb)) if i % 2 == 0 else ((lb, cb), (la, ca)):
        t0 = time.perf_counter()
        subprocess.run(command, shell=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        times[label].append((time.perf_counter() - t0) * 1000)
a, b = min(times[la]), min(times[lb])
print(f"  {la}  {a:.2f} ms (median {statistics.median(times[la]):.2f})  "
      f"{lb} {b:.2f} ms (median {statistics.median(times[lb]):.2f})  x{a / b:.2f}  (least of {runs} interleaved runs)")
EOF
}

echo
echo "== Start-up against sqlite3"
if ! command -v sqlite3 >/dev/null; then
  echo "  missing: sqlite3 is not installed (scripts/packages.txt)"
else
  # The shell's own start is in both; 1 ms of it is under either figure.
  interleaved 40 "numerika --version" "'$build/bin/numerika' --version" "sqlite3 -version" "sqlite3 -version"
  interleaved 40 "numerika value ShLVM" "'$build/bin/numerika' value ShLVM" \
    "sqlite3 :memory: 'select 1'" "sqlite3 :memory: 'select 1'"
fi

echo
echo "== find of 1000 values (every system, both files) against SQLite's answer from the same export"
if ! command -v sqlite3 >/dev/null; then
  echo "  missing: sqlite3 is not installed (scripts/packages.txt)"
else
  # A full data base (2 x 32767 words, analysed by the import), exported;
  # the export loaded into SQLite, one table a data file with an index on
  # each value column (Hebrew final values only where they are not 0, as
  # "hfin.idx"). Both answer the same 1000 values in one process each:
  # numerika find lists the words of a value in every system, SQLite
  # answers one query a value that unites the same systems.
  fdir="$out/find"
  mkdir -p "$fdir/db"
  python3 - "$fdir" <<'EOF'
import random, sys
d = sys.argv[1]
rng = random.Random(7)
hebrew, enochian, meaning = "ABGDHVZTIKLMNSOPQR", "ABCDEFGILMNOPQRSTUVXZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
word = lambda letters: "".join(rng.choice(letters) for _ in range(rng.randint(2, 12)))
with open(f"{d}/words.csv", "w") as f:
    f.write("word,language,meaning,location\n")
    for i in range(32767):
        f.write(f"{word(hebrew)},{'greek' if i % 4 == 0 else 'hebrew'},{word(meaning)},GEN1:1\n")
    for i in range(32767):
        f.write(f"{word(enochian)},enochian,{word(meaning)},CALL1\n")
values = rng.sample(range(1, 3000), 1000)
open(f"{d}/values.txt", "w").write(" ".join(map(str, values)) + "\n")
with open(f"{d}/queries.sql", "w") as f:
    f.write(".mode tabs\n")
    for v in values:
        parts = [f"SELECT file, record, word, meaning, location, value1 FROM hebrewgreek WHERE value1 = {v}",
                 f"SELECT file, record, word, meaning, location, value2 FROM hebrewgreek WHERE value2 = {v} AND value2 <> 0"]
        parts += [f"SELECT file, record, word, meaning, location, value{k} FROM enochian WHERE value{k} = {v}" for k in range(1, 5)]
        f.write(" UNION ALL ".join(parts) + ";\n")
EOF
  printf 'A:\r\nC:\r\n\r\n\r\n' >"$fdir/db/numerika.set"
  : >"$fdir/db/numerika.dat"; : >"$fdir/db/numcalls.dat"; : >"$fdir/db/comment.dat"
  "$build/bin/numerika" import -C "$fdir/db" "$fdir/words.csv" >/dev/null
  "$build/bin/numerika" export -C "$fdir/db" -o "$fdir/export.csv"
  {
    for t in hebrewgreek enochian; do
      echo "CREATE TABLE $t(file TEXT, record INT, language TEXT, word TEXT, meaning TEXT, location TEXT,"
      echo "  value1 INT, value2 INT, value3 INT, value4 INT, comments TEXT);"
    done
    echo "CREATE TABLE loaded(file TEXT, record INT, language TEXT, word TEXT, meaning TEXT, location TEXT,"
    echo "  value1 INT, value2 INT, value3 INT, value4 INT, comments TEXT);"
    echo ".import --csv --skip 1 '$fdir/export.csv' loaded"
    echo "INSERT INTO hebrewgreek SELECT * FROM loaded WHERE file = 'numerika.dat';"
    echo "INSERT INTO enochian SELECT * FROM loaded WHERE file = 'numcalls.dat';"
    echo "DROP TABLE loaded;"
    echo "CREATE INDEX hsng ON hebrewgreek(value1); CREATE INDEX hfin ON hebrewgreek(value2) WHERE value2 <> 0;"
    echo "CREATE INDEX eas ON enochian(value1); CREATE INDEX eoctal ON enochian(value2);"
    echo "CREATE INDEX egeo ON enochian(value3); CREATE INDEX ehse ON enochian(value4);"
    echo "VACUUM; ANALYZE;"
  } | sqlite3 "$fdir/words.db"
  read -r -a values <"$fdir/values.txt"
  # The same matches: file, record and value of every line, as sorted lists.
  "$build/bin/numerika" find -C "$fdir/db" "${values[@]}" | cut -f1,2,7 | sort >"$fdir/ours.txt"
  sqlite3 "$fdir/words.db" <"$fdir/queries.sql" | cut -f1,2,6 | sort >"$fdir/theirs.txt"
  if cmp -s "$fdir/ours.txt" "$fdir/theirs.txt"; then
    echo "  the same $(wc -l <"$fdir/ours.txt") matches from both"
  else
    echo "  DIFFERENT answers: $(wc -l <"$fdir/ours.txt") matches from numerika find, $(wc -l <"$fdir/theirs.txt") from SQLite"
  fi
  interleaved 10 "numerika find (1000 values)" "'$build/bin/numerika' find -C '$fdir/db' ${values[*]}" \
    "sqlite3 (1000 queries)" "sqlite3 '$fdir/words.db' <'$fdir/queries.sql'"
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
