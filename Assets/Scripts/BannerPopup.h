#pragma once
// The show-and-close sequence the two progress banners share.
#include "platform/core/Behaviour.h"

#include <string>

class Text;

namespace BannerPopup {
/// Activates the banner and grows it in from nothing.
void Show(Behaviour& _banner);
/// Sets the label first.
void Show(Behaviour& _banner, Text& _label, const std::string& _text);
/// Waits, shrinks the banner and deactivates it (which ends this routine with it).
Routine Close(Behaviour& _banner);
} // namespace BannerPopup
