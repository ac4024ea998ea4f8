#pragma once
// The game's counters on the --stats line.
class StatsLine;

/// bank, tokens, field (coin and token bodies on the playfield), dropped, paid (coins and tokens
/// paid by catchers), killed (bodies removed by coin killers), inFlight (flying icons), xp,
/// level, prestige; adsWatched (adverts that opened), adsRewarded (adverts paid for), tutorialShown
/// (1 when the tutorial showed at this start), testDrops (coins the drop tester dropped), clinks
/// (coin sounds played), flashes (gold flashes of the machine's parts).
void AddGameStats(StatsLine& _line);
