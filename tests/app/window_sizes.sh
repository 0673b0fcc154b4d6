#!/bin/sh
# Plays window_sizes.script headless at each window size a player may choose, from phones held upright
# to desktop windows, each in its own folder OUT/WxH with its pictures; fails if any run's checks fail.
#   window_sizes.sh GAME OUT
set -u
game=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
status=0
for size in 540x960 720x1280 1080x2340 1280x720 1920x1080 800x600; do
    rm -rf "$out/$size"
    mkdir -p "$out/$size"
    if ! (cd "$out/$size" && "$game" --headless --seed 1 --window "$size" --script "$here/window_sizes.script" \
              --screenshot last.png --data-dir "$out/$size/data" >run.log 2>&1); then
        echo "at $size:"
        grep -E "script|error" "$out/$size/run.log" | tail -20
        status=1
    fi
done
exit $status
