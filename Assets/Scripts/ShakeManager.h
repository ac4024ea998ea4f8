#pragma once
#include "Assets/Scripts/SceneSingleton.h"

/// ShakeManager: the machine's shakes.
class ShakeManager : public SceneSingleton<ShakeManager> {};
