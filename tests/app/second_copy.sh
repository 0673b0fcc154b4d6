#!/bin/sh
# A second game on the same data folder: it says "another Kestrelmoor is using DIR", exits 1 and leaves
# every file of the folder as it was; the first game goes on and quits with its store and save intact.
# Usage: second_copy.sh KESTRELMOOR_BINARY
set -u
game=$1
dir=$(mktemp -d)
trap 'kill -CONT $first 2>/dev/null; kill $first 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$game" --headless --realtime --seconds 60 --data-dir "$dir" 2>"$dir.first.log" &
first=$!
# Wait for the first game to have its record saved, then freeze it so that the folder stands still.
i=0
until [ -f "$dir/saves/kestrelmoor_saved_data" ] && [ -f "$dir/prefs.sqlite3" ]; do
    i=$((i + 1)); [ $i -lt 200 ] || fail "the first game wrote no save"; sleep 0.05
done
sleep 0.2
kill -STOP $first
snapshot() { (cd "$dir" && find . -exec stat -c '%n %s %.9Y %i' {} + && find . -type f -exec md5sum {} +) | sort; }
before=$(snapshot)

out=$("$game" --headless --frames 5 --data-dir "$dir" 2>&1)
code=$?
after=$(snapshot)
[ $code -eq 1 ] || fail "second game exited $code"
echo "$out" | grep -qF "another Kestrelmoor is using $dir" || fail "no message, got: $out"
[ "$before" = "$after" ] || fail "the second game touched the data folder"

kill -CONT $first
kill -TERM $first
wait $first
code=$?
[ $code -eq 0 ] || fail "the first game exited $code after SIGTERM"
ls "$dir" | grep -q '\.bad-' && fail "the store was moved aside"
grep -q 'error' "$dir.first.log" && fail "the first game logged errors: $(grep error "$dir.first.log")"
rm -f "$dir.first.log"
echo "ok"
