#pragma once
// Unstuck: the unstick button. Its presses shake the coins lodged at the back wall loose, up to
// five times in a series; the next press takes whatever is still lodged there off the field and
// refunds it. Presses are timed in real time: too quick a press is ignored, and a series ends by
// itself a while after its last press.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Stopwatch.h"

#include <memory>

class Image;
class Sprite;

class Unstuck : public Behaviour {
public:
    /// Accepted presses in the current series.
    int unstuckCounter = 0;
    /// The button's icon; may be none. Set by the scene.
    Ref<Image> unstuckImage;
    /// Shown when the next press will clear, and when it will shake. Set by the scene.
    std::shared_ptr<Sprite> clearIcon;
    std::shared_ptr<Sprite> shakeIcon;

    /// Bound to the button.
    void Unstick();
    /// Ends a series 5 s of real time after its last accepted press.
    void Update() override;

    // ------------------------------------------------------------ statistics
    int Presses() const { return presses; }
    int AcceptedPresses() const { return acceptedPresses; }
    int Clears() const { return clears; }

private:
    void ShowIcon(const std::shared_ptr<Sprite>& _icon);

    Stopwatch unstickStopwatch;
    int presses = 0, acceptedPresses = 0, clears = 0;
};
