#!/bin/sh
# The tour of every menu window: tour_every_window.script from a fresh data folder, then
# tour_with_progress.script on a record with 17 stages passed and 5000 coins. Each run must pass its
# checks, and neither log may hold an [error] line or a window "not in this build". Logs in OUT.
#   tour_every_window.sh GAME OUT
set -u
game=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
status=0
rm -rf "$out"
mkdir -p "$out/progress/saves"
# A CBOR map of three fields: MultiLevel 9018, MultiLevelProgress 17, Coin 5000.
printf '\243jMultiLevel\031#:rMultiLevelProgress\021dCoin\031\023\210' >"$out/progress/saves/kestrelmoor_saved_data"
for run in fresh:tour_every_window progress:tour_with_progress; do
    dir=${run%%:*}
    script=${run#*:}
    if ! "$game" --headless --seed 1 --script "$here/$script.script" --data-dir "$out/$dir" >"$out/$dir.log" 2>&1; then
        echo "$script.script failed its checks:"
        grep "script:" "$out/$dir.log" | tail -20
        status=1
    fi
    if grep -E "^\[error\]|is not in this build" "$out/$dir.log"; then
        echo "^ in $out/$dir.log"
        status=1
    fi
done
exit $status
