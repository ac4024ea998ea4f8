#pragma once
// The game's counters on the --stats line.
class StatsLine;

/// bank, tokens, field (coin and token bodies on the playfield), dropped, paid (coins and tokens
/// paid by catchers), killed (bodies removed by coin killers), inFlight (flying icons), xp,
/// level, prestige, cameraPitch (degrees below the horizon, as framed for the screen).
void AddGameStats(StatsLine& _line);
