#pragma once
// The game's counters on the --stats line.
class StatsLine;

/// bank, tokens, field (coin and token bodies on the playfield), dropped, paid (coins and tokens
/// paid by catchers), killed (bodies removed by coin killers), inFlight (flying icons), coinsOwed (coins on
/// their way to the bank, which a save counts in it), xp,
/// level, prestige, prizesOnField, prizesWon, collectionEntries (distinct prize and rarity pairs),
/// collectionPrizes (prizes held), towersDropped (coin towers set up, by any means),
/// showersReleased (coin showers started), refundedAtLoad (coins the start put back in the bank),
/// cameraPitch (degrees below the horizon, as framed for the screen), panelOpens, prizesSold,
/// colourChanges (swatches chosen), prizePopups, dailyRewards (daily rewards given),
/// plinkoGames (games started), plinkoRewards (games ended, by the reward granted, none for an
/// empty slot or a time-out), rewardPinPayouts and rewardPinCoins (the reward pin's bursts and the
/// coins they paid), adsWatched (adverts that opened), adsRewarded (adverts paid for), tutorialShown
/// (1 when the tutorial showed at this start), testDrops (coins the drop tester dropped), clinks
/// (coin sounds played), flashes (gold flashes of the machine's parts), saves (saves written),
/// tutorialShowing and plinkoActive (1 while the tutorial or a plinko game takes the taps).
void AddGameStats(StatsLine& _line);
