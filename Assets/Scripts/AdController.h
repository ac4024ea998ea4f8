#pragma once
// AdController: the base of the rewarded-advert back-ends that AdManager talks to. Each
// operation does nothing here; a back-end overrides all three.
#include "platform/core/Behaviour.h"

class AdController : public Behaviour {
public:
    /// Sets the back-end up and starts loading the first advert.
    virtual void Init() {}
    /// Shows the loaded advert.
    virtual void ShowAd() {}
    /// Asks for a new advert.
    virtual void LoadAd() {}
};
