#pragma once
// The game's counters on the --stats line.
class StatsLine;

/// bank, tokens, field (coin and token bodies on the playfield), dropped, paid (coins and tokens
/// paid by catchers), killed (bodies removed by coin killers), inFlight (flying icons), xp,
/// level, prestige, prizesOnField, prizesWon, collectionEntries (distinct prize and rarity pairs),
/// collectionPrizes (prizes held), towersDropped (coin towers set up, by any means),
/// showersReleased (coin showers started), panelOpens, prizesSold, colourChanges (swatches
/// chosen), prizePopups.
void AddGameStats(StatsLine& _line);
