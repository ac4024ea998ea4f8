#pragma once
// The game's counters on the --stats line.
class StatsLine;

/// bank, tokens, field (coin and token bodies on the playfield), dropped, paid (coins and tokens
/// paid by catchers), killed (bodies removed by coin killers), inFlight (flying icons), xp,
/// level, prestige; panelOpens, prizesSold, colourChanges (swatches chosen), prizePopups.
void AddGameStats(StatsLine& _line);
