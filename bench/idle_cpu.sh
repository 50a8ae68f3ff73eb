#!/usr/bin/env bash
# The idle trainer's processor use: with parksim running and nothing frozen, the trainer must use
# less than 1% of one core over ten seconds (utime + stime from /proc/PID/stat).
#
#   bench/idle_cpu.sh [build-dir]      (default: build; the programs come from <build-dir>/bin)
#   bench/idle_cpu.sh --windows [windows-build-dir]
#                                      (default: build/windows; the Windows programs under Wine,
#                                      in the Wine prefix of that folder)
#
# Uses the display in DISPLAY, or starts a virtual one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
launch=()
if [ "${1:-}" = "--windows" ]; then
    build=${2:-build/windows}
    trainer="$build/bin/vextor-trainer.exe"
    parksim="$build/bin/parksim.exe"
    launch=(wine)
    export WINEPREFIX=${WINEPREFIX:-$root/$build/wineprefix} WINEARCH=win32 WINEDEBUG=-all
    export WINEDLLOVERRIDES="winedbg.exe=d;mscoree=d;mshtml=d"
else
    build=${1:-build}
    trainer="$build/bin/vextor-trainer"
    parksim="$build/bin/parksim"
fi
seconds=10
limit_percent=1

for program in "$trainer" "$parksim"; do
    if [ ! -x "$program" ]; then
        echo "idle_cpu: $program is missing; build first (cmake --build $build)" >&2
        exit 2
    fi
done

if [ -z "${DISPLAY:-}" ]; then
    # shellcheck source=scripts/lib/xvfb.sh
    source scripts/lib/xvfb.sh
    vextor_start_xvfb
    trap vextor_stop_xvfb EXIT
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb}

pids=()
stop_programs() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ ${#launch[@]} -gt 0 ]; then
        timeout 20 wineserver -k 2>/dev/null || true
    fi
}
trap 'stop_programs; if declare -F vextor_stop_xvfb >/dev/null; then vextor_stop_xvfb; fi' EXIT

wait_for_window() {
    local title=$1 i
    for i in $(seq 1 150); do
        if xdotool search --name "^${title}\$" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    echo "idle_cpu: the window \"$title\" never showed" >&2
    return 1
}

# Processor ticks (utime + stime) of a process; the fields are counted after the command name,
# which may hold spaces.
ticks() {
    sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

"${launch[@]}" "$parksim" >/dev/null &
pids+=($!)
wait_for_window "RollerCoaster Tycoon"
"${launch[@]}" "$trainer" >/dev/null &
trainer_pid=$!
pids+=("$trainer_pid")
wait_for_window "Vextor Trainer v2.2"
# Let first contact and discovery finish before measuring.
sleep 3

before=$(ticks "$trainer_pid")
sleep "$seconds"
after=$(ticks "$trainer_pid")
hz=$(getconf CLK_TCK)

awk -v used="$((after - before))" -v hz="$hz" -v s="$seconds" -v limit="$limit_percent" 'BEGIN {
    percent = 100 * used / hz / s
    printf "idle trainer: %d ticks (%.2f s) in %d s = %.2f%% of one core (limit %d%%)\n",
        used, used / hz, s, percent, limit
    exit !(percent < limit)
}'
