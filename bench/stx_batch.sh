#!/usr/bin/env bash
# fabrino-stx in batch work, timed as whole processes: check (and dump) of
# FILES pattern files in one call, and one file per process against /bin/true
# started the same way, runs interleaved. Prints medians (goals: check of
# 10,000 files in one call within 1 s; one file per process within 1.2x /bin/true).
set -euo pipefail
build="${1:-build}"
files="${FILES:-10000}"
runs="${RUNS:-7}"
processes="${PROCESSES:-1000}"
tool="$(cd "$build" && pwd)/cli/fabrino-stx"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 100 different patterns that pass the checks: a zigzag of 7 to 492 points with
# a Start point second and an End point third from last. Each is copied to
# every hundredth file name.
mkdir "$work/files"
for p in $(seq 0 99); do
  awk -v n=$((7 + p * 49 / 10)) 'BEGIN {
    for (i = 1; i <= n; i++) {
      x = i == 1 ? 0 : (i % 2 ? -10 : 10)
      marker = i == 2 ? 1 : (i == n - 2 ? 3 : 0)
      print i, x, 3 * (i - 1), 26, marker
    }
  }' >"$work/p$p.txt"
  "$tool" build "$work/p$p.txt" "$work/p$p.stx"
  seq -f "$work/files/f%05.0f.stx" "$p" 100 $((files - 1)) >"$work/names"
  [ -s "$work/names" ] && xargs -a "$work/names" tee <"$work/p$p.stx" >/dev/null
done

ms_since() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }
median() { tr ' ' '\n' <<<"$1" | grep -v '^$' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One call over every file (names relative to their folder, as a user's glob gives them).
batch() {
  local start
  start=$(date +%s%N)
  (cd "$work/files" && "$tool" "$@" f*.stx >/dev/null)
  ms_since "$start"
}

# A block of 100 processes, one file each, from file $1 on; prints microseconds per process.
block=100
one_per_process() {
  local first=$1 start f
  shift
  start=$(date +%s%N)
  for f in $(seq -f "$work/files/f%05.0f.stx" "$first" $((first + block - 1))); do
    "$@" "$f" >/dev/null || true
  done
  echo $(( ($(date +%s%N) - start) / 1000 / block ))
}

check_all="" dump_all="" true_each="" check_each="" dump_each=""
for _ in $(seq "$runs"); do
  check_all+="$(batch check) "
  dump_all+="$(batch dump) "
  # The three kinds take turns block by block, so a change in the machine's
  # load reaches all of them alike.
  for first in $(seq 0 "$block" $((processes - 1))); do
    true_each+="$(one_per_process "$first" /bin/true) "
    check_each+="$(one_per_process "$first" "$tool" check) "
    dump_each+="$(one_per_process "$first" "$tool" dump) "
  done
done

ct=$(median "$check_all"); dt=$(median "$dump_all")
te=$(median "$true_each"); ce=$(median "$check_each"); de=$(median "$dump_each")
echo "fabrino-stx batch work (median of $runs interleaved runs)"
echo "  check of $files files in one call:  ${ct} ms (goal 1000 ms for 10,000)"
echo "  dump of $files files in one call:   ${dt} ms"
echo "  one file per process (blocks of $block, $processes a run): /bin/true ${te} us, check ${ce} us, dump ${de} us"
awk -v te="$te" -v ce="$ce" -v de="$de" 'BEGIN {
  printf "  against /bin/true: check %.2fx, dump %.2fx (goal 1.2x)\n", ce / te, de / te
}'
