#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every fuzz target for a while, all at
# once, each from its seed corpus in fuzz/corpus/<reader>/. Fails when any
# target finds a crash, a leak, a timeout or a broken property; the inputs
# that did it are kept and named at the end.
#
#   scripts/fuzz.sh [--seeds] [seconds] [target ...]
#
#   seconds   run time of each target (default 20)
#   target    reader names (datafile, keydecoder, ...); default all
#   --seeds   rewrite fuzz/corpus from the seed writer first
#
# Environment: FUZZ_JOBS targets at a time (default: all), FUZZ_ARGS extra
# libFuzzer flags, FUZZ_KEEP=1 keeps the work directory (new corpus inputs,
# logs) even when nothing was found.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

seeds=0
if [[ ${1:-} == --seeds ]]; then
  seeds=1
  shift
fi
seconds=20
if [[ ${1:-} =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi

cmake --preset fuzz -S "$root" >/dev/null
ninja -C "$root/build-fuzz" fuzzers fuzz_seedwriter
bin="$root/build-fuzz/bin"
if ((seeds)); then
  "$bin/fuzz_seedwriter" "$root/fuzz/corpus" "$root"
fi

targets=("$@")
if ((${#targets[@]} == 0)); then
  for f in "$bin"/fuzz_*; do
    name=${f##*/fuzz_}
    [[ $name == seedwriter ]] && continue
    targets+=("$name")
  done
fi

# Scratch files go to memory when it is there: the readers' files are
# rewritten for every input.
base=${TMPDIR:-/tmp}
[[ -d /dev/shm && -w /dev/shm ]] && base=/dev/shm
work=$(mktemp -d "$base/numerika-fuzz.XXXXXX")
limit=${FUZZ_JOBS:-${#targets[@]}}

run() {
  local name=$1 dir="$work/$1"
  mkdir -p "$dir/corpus" "$dir/tmp"
  # Absolute paths throughout: some targets move into their scratch
  # directory, and libFuzzer reads the corpus and writes artifacts after.
  TMPDIR="$dir/tmp" "$bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/" ${FUZZ_ARGS:-} \
    "$dir/corpus" "$root/fuzz/corpus/$name" >"$dir/log" 2>&1 && echo 0 >"$dir/status" || echo $? >"$dir/status"
}

echo "fuzzing ${#targets[@]} targets for ${seconds} s each in $work"
for name in "${targets[@]}"; do
  [[ -x $bin/fuzz_$name ]] || { echo "no fuzz target $name" >&2; exit 2; }
  while (($(jobs -rp | wc -l) >= limit)); do wait -n || true; done
  run "$name" &
done
wait

failed=0
printf '%-14s %12s %8s %8s %8s  %s\n' target execs exec/s cov corpus result
for i in "${!targets[@]}"; do
  name=${targets[$i]}
  status=$(cat "$work/$name/status" 2>/dev/null || echo 1)
  log="$work/$name/log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | cut -d' ' -f2 || true)
  corpus=$(find "$work/$name/corpus" -type f | wc -l)
  crashes=$(find "$work/$name" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) | sort)
  result=ok
  if ((status != 0)) || [[ -n $crashes ]]; then
    result="FOUND (exit $status)"
    failed=1
  fi
  printf '%-14s %12s %8s %8s %8s  %s\n' "$name" "${execs:-?}" "${rate:-?}" "${cov:-?}" "$corpus" "$result"
  if [[ $result != ok ]]; then
    for c in $crashes; do echo "    input: $c"; done
    grep -m1 -E 'ERROR|violated|runtime error|Timeout|out-of-memory' "$log" | sed 's/^/    /' || true
    echo "    log: $log"
  fi
done

if ((failed)); then
  echo "fuzzing found problems; the work directory is kept: $work" >&2
  exit 1
fi
if [[ ${FUZZ_KEEP:-0} == 1 ]]; then
  echo "work directory kept: $work"
else
  rm -rf "$work"
fi
