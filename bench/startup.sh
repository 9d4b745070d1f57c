#!/usr/bin/env bash
# Start-up to the first paint of the main window, timed as whole processes,
# runs interleaved: the editor against a bare QMainWindow of the same size
# (the floor), and against the same window with two docks and a table (a floor
# that shows text). Prints medians and ratios (goals: time 1.3x, memory 1.2x).
# The editor also starts beside its libraries in English and in Japanese, for
# what the Japanese resources, Qt's translations and the Japanese font cost.
set -euo pipefail
build="${1:-build}"
runs="${RUNS:-21}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

# One run: prints "<milliseconds> <peak KiB>".
run() {
  local start end rss
  start=$(date +%s%N)
  rss=$("$@" 2>/dev/null | awk '/^peak_rss_kib/ { print $2 }')
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000000 )) $rss"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A times memory
for _ in $(seq "$runs"); do
  for kind in bare docks editor english japanese; do
    case $kind in
      bare) command=("$build/bench/startup_floor") ;;
      docks) command=("$build/bench/startup_floor" --docks) ;;
      editor) command=("$build/bench/startup_editor") ;;
      english) command=("$build/bench/startup_editor" --beside-libraries) ;;
      japanese) command=("$build/bench/startup_editor" --beside-libraries --japanese) ;;
    esac
    read -r t m < <(run "${command[@]}")
    times[$kind]+="$t "
    memory[$kind]+="$m "
  done
done

med() { tr ' ' '\n' <<<"$1" | grep -v '^$' | median; }
bt=$(med "${times[bare]}"); bm=$(med "${memory[bare]}")
dt=$(med "${times[docks]}"); dm=$(med "${memory[docks]}")
et=$(med "${times[editor]}"); em=$(med "${memory[editor]}")
nt=$(med "${times[english]}"); nm=$(med "${memory[english]}")
jt=$(med "${times[japanese]}"); jm=$(med "${memory[japanese]}")
echo "start-up to first paint ($QT_QPA_PLATFORM, median of $runs interleaved runs)"
echo "  bare QMainWindow:        ${bt} ms, ${bm} KiB peak"
echo "  QMainWindow, docks:      ${dt} ms, ${dm} KiB peak"
echo "  Fabrino:                 ${et} ms, ${em} KiB peak"
echo "  beside its libraries:    ${nt} ms, ${nm} KiB peak in English, ${jt} ms, ${jm} KiB peak in Japanese"
awk -v et="$et" -v bt="$bt" -v dt="$dt" -v em="$em" -v bm="$bm" -v dm="$dm" 'BEGIN {
  printf "  against the bare window: time %.2fx, memory %.2fx (goals 1.3x, 1.2x)\n", et / bt, em / bm
  printf "  against the docks floor: time %.2fx, memory %.2fx\n", et / dt, em / dm
}'
awk -v jt="$jt" -v nt="$nt" -v jm="$jm" -v nm="$nm" 'BEGIN {
  printf "  Japanese against English: time %.2fx, memory %.2fx\n", jt / nt, jm / nm
}'
