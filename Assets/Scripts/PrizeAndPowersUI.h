#pragma once
#include "Assets/Scripts/SceneSingleton.h"

/// PrizeAndPowersUI: the prize collection panel and the power shop.
class PrizeAndPowersUI : public SceneSingleton<PrizeAndPowersUI> {};
