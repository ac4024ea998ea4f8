#!/bin/sh
# The daily reward and its plinko game, from a save dated yesterday.
#
#   demos/daily.sh [COINPUSHER [DEMOSAVE]]
#
# Writes a save dated yesterday (3 ads left, an empty bank), plays demos/daily.script headless and
# checks: one daily reward, one plinko game decided by a slot that paid, and 10 ads in the save
# written at the end. With SHOTS=DIR it also writes screenshots of the board, the falling coin and
# the end (needs SDL's offscreen video driver or a display).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../build/release/app/coinpusher}
save=${2:-$here/../build/release/demos/demosave}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "daily demo: $*" >&2
    exit 1
}

"$save" --data-dir "$work" --days-ago 1 --ads 3 --coins 0 --pile 250 >/dev/null
stats=$("$game" --headless --seconds 20 --seed 7 --data-dir "$work" --script "$here/daily.script" --stats | tail -n 1)
echo "$stats"
field() { echo "$stats" | sed -n "s/.*\"$1\":\([0-9]*\).*/\1/p"; }
[ "$(field dailyRewards)" = 1 ] || fail "expected one daily reward"
[ "$(field plinkoGames)" = 1 ] || fail "expected one plinko game"
[ "$(field none)" = 0 ] || fail "the game timed out: the coin never reached a slot"
rewards=$(echo "$stats" | sed -n 's/.*"plinkoRewards":{\([^}]*\)}.*/\1/p' | tr ',' '\n' | sed 's/.*://' |
    awk '{ n += $1 } END { print n }')
[ "$rewards" = 1 ] || fail "expected one reward paid, got $rewards"
[ "$(field dropped)" = 1 ] || fail "expected the one tap to drop one coin"
next=$("$save" --data-dir "$work" --show)
echo "$next"
echo "$next" | grep -q '"adsRemaining":10,' || fail "expected 10 ads in the next save"

if [ -n "${SHOTS:-}" ]; then
    mkdir -p "$SHOTS"
    for at in 3.9 6.3 18; do
        "$save" --data-dir "$work" --days-ago 1 --ads 3 --coins 0 --pile 250 >/dev/null
        SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$game" --seconds "$at" --seed 7 --data-dir "$work" \
            --script "$here/daily.script" --screenshot "$SHOTS/daily-$at.png" >/dev/null
    done
    echo "screenshots in $SHOTS"
fi
echo "daily demo: passed"
