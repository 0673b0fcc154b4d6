#!/bin/sh
# A real window on a virtual X display: resized by its script from 540 x 960 to 1280 x 720 it lays out
# again with no fault; started again without --window it opens at the size it was left at; and a
# window asked larger than the display opens shrunk to fit it.
#   window_resize.sh GAME OUT
set -u
game=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out"
cd "$out"
export KM_AUDIO=null
run() { xvfb-run -a -s "-screen 0 1600x1000x24" "$game" --data-dir "$out/data" --seed 1 "$@"; }
run --window 540x960 --script "$here/window_resize.script" >resize.log 2>&1 ||
    { echo "resize run failed:"; grep -E "script|error" resize.log | tail -20; exit 1; }
run --frames 30 >kept.log 2>&1 || { echo "second start failed"; tail -20 kept.log; exit 1; }
grep -q "window 1280x720 (as it was left)" kept.log || { echo "the kept size was not used:"; grep window kept.log; exit 1; }
run --window 1080x2340 --frames 30 >fit.log 2>&1 || { echo "tall start failed"; tail -20 fit.log; exit 1; }
grep -q "the window opens at" fit.log || { echo "a window larger than the display was not shrunk"; exit 1; }
exit 0
