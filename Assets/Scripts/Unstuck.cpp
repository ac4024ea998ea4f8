#include "Assets/Scripts/Unstuck.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/ShakeManager.h"
#include "platform/ui/Image.h"

namespace {
// Real-time milliseconds: presses closer than this are ignored; a series ends after this long.
constexpr int64_t pressGuardMs = 500;
constexpr int64_t seriesTimeoutMs = 5000;
// Accepted presses that shake before the next one clears.
constexpr int shakesPerSeries = 5;
} // namespace

void Unstuck::Unstick() {
    ++presses;
    if (unstickStopwatch.IsRunning() && unstickStopwatch.ElapsedMilliseconds() < pressGuardMs) return;
    ++acceptedPresses;
    if (unstuckCounter < shakesPerSeries) {
        ShakeManager::Instance()->ShakeBackWall();
    } else {
        unstuckCounter = -1;
        CoinManager::Instance()->ResetStuckCoins();
        ++clears;
        ShowIcon(shakeIcon);
    }
    ++unstuckCounter;
    unstickStopwatch.Restart();
    if (unstuckCounter > shakesPerSeries - 1) ShowIcon(clearIcon);
}

void Unstuck::Update() {
    if (unstickStopwatch.IsRunning() && unstickStopwatch.ElapsedMilliseconds() > seriesTimeoutMs) {
        unstuckCounter = 0;
        unstickStopwatch.Stop();
        ShowIcon(shakeIcon);
    }
}

void Unstuck::ShowIcon(const std::shared_ptr<Sprite>& _icon) {
    if (unstuckImage) unstuckImage->sprite = _icon;
}
