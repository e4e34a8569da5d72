#!/bin/sh
# Launches one level at full power on foot and on every vehicle of the pool, one game process each, and
# fails unless every attempt plays that level and ends (at rest or at the time limit) with a score. At
# most SD_PACK_JOBS (default 4) run at a time: with the sanitizers each takes half a gigabyte. Each run
# keeps its log, state dumps and screenshots in <work dir>/vehicle<id>/. The launch script first puts the
# timed interstitial out of reach: it would stand game time still mid-attempt until someone closes it.
# Usage: run-level.sh <stuntdoll> <level id> <work dir>
set -u
game=$1 level=$2 work=$3
case $game in /*) ;; *) game="$PWD/$game" ;; esac
case $work in /*) ;; *) work="$PWD/$work" ;; esac
script="$(cd "$(dirname "$0")" && pwd)/launch.json"
rm -rf "$work" && mkdir -p "$work" || exit 1

# The vehicle ids of the pool, as the game reads them.
echo '[{"dump": "pool.json"}]' > "$work/pool-script.json"
(cd "$work" && "$game" --headless --scene gameplay --level "$level" --data-dir "$work/pool-data" \
    --script "$work/pool-script.json" > pool.log 2>&1) || { echo "reading the vehicle pool failed"; exit 1; }
vehicles=$(sed -n '/^    "vehicles": \[/,/^    \]/s/^        "id": \([0-9]*\),\{0,1\}$/\1/p' "$work/pool.json")

jobs=${SD_PACK_JOBS:-4}
running=0
for vehicle in -1 $vehicles; do
    dir="$work/vehicle$vehicle"
    mkdir -p "$dir"
    (cd "$dir" && "$game" --headless --scene gameplay --level "$level" --vehicle "$vehicle" \
        --data-dir "$dir/data" --script "$script" > log.txt 2>&1; echo $? > rc) &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait
        running=0
    fi
done
wait

failed=0
for vehicle in -1 $vehicles; do
    dir="$work/vehicle$vehicle"
    if [ "$(cat "$dir/rc")" != 0 ]; then
        echo "level $level, vehicle $vehicle: the script failed (exit $(cat "$dir/rc")), see $dir/log.txt"
        grep '^{' "$dir/log.txt"
        failed=1
    elif ! grep -q "^  \"levelId\": $level,\$" "$dir/ready.json"; then
        echo "level $level, vehicle $vehicle: another level was played, see $dir/ready.json"
        failed=1
    else
        echo "level $level, vehicle $vehicle: score $(sed -n 's/^    "total": \([0-9]*\),\{0,1\}$/\1/p' "$dir/end.json")"
    fi
done
exit $failed
