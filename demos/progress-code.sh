#!/bin/sh
# The progress code from the command line: a game played in one data folder is exported, a
# damaged code is refused by another folder with a non-zero exit and nothing changed there, and
# the good code replaces that folder's game, which is kept as GameData.json.replaced.
# Run:  demos/progress-code.sh build/test/app/coinpusher [WORKDIR]
set -eu
game=$1
work=${2:-$(mktemp -d)}
rm -rf "$work"
mkdir -p "$work"
a=$work/device-a
b=$work/device-b
fail() { echo "progress-code: $*" >&2; exit 1; }

"$game" --headless --seed 7 --seconds 4 --data-dir "$a" >/dev/null
"$game" --headless --seed 8 --seconds 2 --data-dir "$b" >/dev/null
"$game" --data-dir "$a" --export-progress "$work/code.txt" || fail "export failed"
[ "$(tr -d '\n' < "$work/code.txt")" = "$(cat "$a/GameData.json")" ] || fail "the code is not the save's text"

cp "$b/GameData.json" "$work/b-before"
for bad in "not a code" "$(head -c 40 "$work/code.txt")" ""; do
    printf '%s' "$bad" > "$work/bad.txt"
    if "$game" --data-dir "$b" --import-progress "$work/bad.txt" 2>"$work/err.txt"; then
        fail "a damaged code was taken"
    fi
    grep -q "not changed" "$work/err.txt" || fail "no clear message: $(cat "$work/err.txt")"
    cmp -s "$b/GameData.json" "$work/b-before" || fail "a refused code changed the save"
    [ ! -e "$b/GameData.json.replaced" ] || fail "a refused code set a save aside"
done
"$game" --data-dir "$b" --import-progress "$work/code.txt" || fail "the good code was refused"
cmp -s "$b/GameData.json" "$a/GameData.json" || fail "the imported save differs from the exported one"
cmp -s "$b/GameData.json.replaced" "$work/b-before" || fail "the replaced save was not kept"
"$game" --headless --seconds 1 --data-dir "$b" --stats | grep -q '"saves":' || fail "the imported game does not run"
echo "progress-code: exported, refused three damaged codes, imported"
