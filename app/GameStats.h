#pragma once
// The game's counters on the --stats line.
class StatsLine;

/// bank, tokens, field (coin and token bodies on the playfield), dropped, paid (coins and tokens
/// paid by catchers), killed (bodies removed by coin killers), inFlight (flying icons), xp,
/// level, prestige, prizesOnField, prizesWon, collectionEntries (distinct prize and rarity pairs),
/// collectionPrizes (prizes held), towersDropped (coin towers set up, by any means),
/// showersReleased (coin showers started), dailyRewards (daily rewards given), plinkoGames (games
/// started), plinkoRewards (games ended, by the reward granted, none for an empty slot or a
/// time-out), rewardPinPayouts and rewardPinCoins (the reward pin's bursts and the coins they paid).
void AddGameStats(StatsLine& _line);
