#!/bin/sh
# The powers demo: from a save holding 100 tokens, buy every power once through the prize panel's
# power page (demos/powers.txt), then check the --stats line: every power used once, the tokens
# spent, what entered the machine, and a coin ledger that balances.
#
#   demos/powers.sh [COINPUSHER [DEMOSAVE [WORKDIR]]]
#
# Add SCREENSHOT=FILE STOP_AT=N to the environment for a windowed run (SDL_VIDEODRIVER=offscreen
# works without a display) that stops at N seconds and writes its last frame to FILE; SCRIPT=FILE
# plays another script from the same save.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../build/test/app/coinpusher}
demosave=${2:-$here/../build/test/demos/demosave}
work=${3:-$(mktemp -d)}
rm -rf "$work/save" "$work/start"
# A level with room to spare, so no level-up starts a plinko game during the run.
"$demosave" --data-dir "$work/save" --tokens 100 --coins 30 --pile 150 --level 60 >/dev/null
cp -r "$work/save" "$work/start"

if [ -n "${SCREENSHOT:-}" ]; then
    exec "$game" --seed 7 --data-dir "$work/save" --script "${SCRIPT:-$here/powers.txt}" \
        --seconds "${STOP_AT:-20}" \
        --screenshot "$SCREENSHOT"
fi

# What the machine holds at the start: the same save, run for no time at all.
start=$("$game" --headless --seed 7 --data-dir "$work/start" --seconds 0 --stats | tail -n 1)
end=$("$game" --headless --seed 7 --data-dir "$work/save" --script "$here/powers.txt" --seconds 56 --stats |
    tail -n 1)
echo "start: $start"
echo "end:   $end"

# A whole number field of a stats line.
field() { printf '%s\n' "$1" | sed -n "s/.*\"$2\":\(-\{0,1\}[0-9][0-9]*\).*/\1/p"; }
fail=0
check() { # description, actual, expected
    if [ "$2" = "$3" ]; then echo "ok    $1: $2"; else echo "FAIL  $1: $2, expected $3"; fail=1; fi
}
atLeast() { # description, actual, minimum
    if [ "$2" -ge "$3" ]; then echo "ok    $1: $2"; else echo "FAIL  $1: $2, expected at least $3"; fail=1; fi
}

used=$(printf '%s\n' "$end" | sed -n 's/.*"powersUsed":{\([^}]*\)}.*/{\1}/p')
for power in COIN_SHOWER PRIZE_DROP BIG_PUSH COIN_TOWER NO_PINS COIN_TOWER_MEGA COIN_SHOWER_MEGA; do
    check "powersUsed $power" "$(field "$used" "$power")" 1
done
check "powerPurchases" "$(field "$end" powerPurchases)" 7
check "tokensSpent" "$(field "$end" tokensSpent)" 86
check "powerShowers" "$(field "$end" powerShowers)" 6
atLeast "powerShowerCoins" "$(field "$end" powerShowerCoins)" 6
atLeast "powerPrizes + towers from prize drops" "$(($(field "$end" powerPrizes) + $(field "$end" powerTowers) - 3))" 4
atLeast "powerTowers" "$(field "$end" powerTowers)" 3
atLeast "towerCoins" "$(field "$end" towerCoins)" 1
check "bigPushes" "$(field "$end" bigPushes)" 5
check "noPinsSpells" "$(field "$end" noPinsSpells)" 1
check "unstickPresses" "$(field "$end" unstickPresses)" 6
# The button's guards count real time: a headless run plays the six presses within a few
# milliseconds, so the first shakes and the rest fall inside its 0.5 s guard.
atLeast "unstickShakes" "$(field "$end" unstickShakes)" 1

# The coin ledger: what the machine holds, what was caught or lost and what was spent, against
# what it started with and what came in (regenerated coins, shower and tower coins, the reward
# pin's bursts).
holds() { # bank + field + icons in flight + tokens + bodies the killers took
    echo $(($(field "$1" bank) + $(field "$1" field) + $(field "$1" inFlight) + $(field "$1" tokens) +
        $(field "$1" killed)))
}
before=$(holds "$start")
after=$(($(holds "$end") + $(field "$end" tokensSpent) + $(field "$end" powerTowerClears)))
came=$(($(field "$end" regenerated) + $(field "$end" powerShowerCoins) + $(field "$end" towerCoins) +
    $(field "$end" rewardPinCoins)))
check "ledger (held + spent + cleared = start + regenerated + entered)" "$after" "$((before + came))"
exit $fail
