#pragma once
#include "Assets/Scripts/SceneSingleton.h"

/// TokenPowerManager: the powers that tokens buy.
class TokenPowerManager : public SceneSingleton<TokenPowerManager> {};
