#pragma once
#include "platform/core/Behaviour.h"

/// Marks a body as a token. It has no work of its own: catchers, plinko and the powers test for it.
class Token : public Behaviour {};
