#pragma once
// The powers' and the unstick button's counters on the --stats line.
class StatsLine;

/// powersUsed (carried out, per power, whoever paid), powerPurchases and tokensSpent (the power
/// buttons), what entered the machine through powers (powerShowers, powerShowerCoins, powerPrizes,
/// powerTowers, powerTowerCoins; powerTowerClears: loose coins taken from under placed towers),
/// bigPushes, noPinsSpells; unstickPresses (every press), unstickShakes (back-wall shakes that
/// ran), unstickClears, stuckBodiesShaken.
void AddPowerStats(StatsLine& _line);
