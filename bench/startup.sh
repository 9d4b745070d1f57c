#!/usr/bin/env bash
# Start-up of the shipped editor (build/bin/Fabrino, beside its libraries) to
# the first paint of its window, teardown included, timed as whole processes
# in interleaved runs against a QMainWindow of the same size with the same two
# docks (a 4-column table left, an empty widget right): offscreen, then under
# Xvfb. The editor ends after its first paint because FABRINO_EXIT_AFTER_FIRST_PAINT
# is set; its settings, runtime folder and home lie in folders of the run's
# own, kept from run to run as a user's are: the runtime folder in memory
# (/dev/shm) where it can, as a desktop session's is (/run/user/<uid>, a
# tmpfs), so that the editor's lock file there waits for no disk. Prints medians, the ratios
# (goals: time 1.3x, memory 1.2x) and the editor in Japanese against English.
#
#   bench/startup.sh [build] [offscreen|xcb]   (both when no platform is named)
set -euo pipefail
build="${1:-build}"
runs="${RUNS:-21}"
if [ -z "${2:-}" ]; then
  "$0" "$build" offscreen
  xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$0" "$build" xcb
  exit
fi
export QT_QPA_PLATFORM="$2"

work=$(mktemp -d)
memory=""
if [ -d /dev/shm ] && [ -w /dev/shm ]; then memory=$(mktemp -d -p /dev/shm); fi
trap 'rm -rf "$work" ${memory:+"$memory"}' EXIT
mkdir -m 700 "${memory:-$work}/runtime"
export XDG_RUNTIME_DIR="${memory:-$work}/runtime"

# The editor's own folders; Japanese is the setting "Language" 1041.
home() {
  mkdir -p "$work/$1/config/velkor" "$work/$1/config/machine" "$work/$1/data"
  [ "$1" = japanese ] && printf '[General]\nLanguage=1041\n' > "$work/$1/config/velkor/Fabrino.conf"
  echo "$work/$1"
}
english=$(home english)
japanese=$(home japanese)

# The editor started with its folders under $1. Its variables are exported
# by the shell that runs it rather than through env, which would be one more
# program started in every timed run, and one the docks window does not start.
editor() {
  variables=(XDG_CONFIG_HOME="$1/config" XDG_CONFIG_DIRS="$1/config/machine" XDG_DATA_HOME="$1/data" HOME="$1"
             FABRINO_EXIT_AFTER_FIRST_PAINT=1)
  command=("$build/bin/Fabrino")
}

# One run: prints "<microseconds> <peak KiB>".
run() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000 )) $(cat "$work/peak")"
}

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A times memory
for _ in $(seq "$runs"); do
  for kind in docks english japanese; do
    case $kind in
      docks) variables=(FABRINO_EXIT_AFTER_FIRST_PAINT=1); command=("$build/bench/startup_floor" --docks) ;;
      english) editor "$english" ;;
      japanese) editor "$japanese" ;;
    esac
    read -r t m < <(export "${variables[@]}"; run "${command[@]}")
    times[$kind]+="$t "
    memory[$kind]+="$m "
  done
done

dt=$(median <<<"${times[docks]}"); dm=$(median <<<"${memory[docks]}")
et=$(median <<<"${times[english]}"); em=$(median <<<"${memory[english]}")
jt=$(median <<<"${times[japanese]}"); jm=$(median <<<"${memory[japanese]}")
echo "start-up to first paint and exit ($QT_QPA_PLATFORM, median of $runs interleaved runs)"
ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
echo "  QMainWindow with docks:  $(ms "$dt") ms, ${dm} KiB peak"
echo "  Fabrino:                 $(ms "$et") ms, ${em} KiB peak"
echo "  Fabrino in Japanese:     $(ms "$jt") ms, ${jm} KiB peak"
awk -v et="$et" -v dt="$dt" -v em="$em" -v dm="$dm" -v jt="$jt" -v jm="$jm" 'BEGIN {
  printf "  against the docks window: time %.2fx, memory %.2fx (goals 1.3x, 1.2x)\n", et / dt, em / dm
  printf "  Japanese against English: time %.2fx, memory %.2fx\n", jt / et, jm / em
}'
