#pragma once
// The machine's prize section: the prize toys, the coin towers and showers, and the prize
// manager's and the powers' references to them.
struct MachineBuild;

/// Needs the managers built (the prize manager and the powers' manager).
void BuildPrizes(MachineBuild& b);
