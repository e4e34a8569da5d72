#!/bin/sh
# One attempt of the level-pack sweep: launches a level at full power on foot (vehicle -1) or on a vehicle
# and checks how it ended (check-attempt.py). The run keeps its log, state dumps and screenshots in the
# work dir. The launch script first puts the timed interstitial out of reach: it would stand game time
# still mid-attempt until someone closed it.
# Usage: run-attempt.sh <stuntdoll> <level id> <vehicle id> <work dir>
set -u
game=$1 level=$2 vehicle=$3 work=$4
here="$(cd "$(dirname "$0")" && pwd)"
case $game in /*) ;; *) game="$PWD/$game" ;; esac
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
"$game" --headless --scene gameplay --level "$level" --vehicle "$vehicle" --data-dir "$work/data" \
    --script "$here/launch.json" > log.txt 2>&1
rc=$?
if [ $rc -ne 0 ]; then
    echo "level $level, vehicle $vehicle: the script failed (exit $rc), see $work/log.txt"
    grep '^{' log.txt
    tail -n 5 log.txt
    exit 1
fi
exec python3 "$here/check-attempt.py" "$level" "$vehicle" "$work"
