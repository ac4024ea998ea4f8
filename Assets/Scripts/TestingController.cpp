/*
 * Runs a timed series of coin drops as a routine, with the testing flag keeping a second run from
 * starting and telling OnDisable whether there is a game speed to restore.
 */
#include "Assets/Scripts/TestingController.h"

#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace {
constexpr float turnTime = 1; // seconds of game time between drops
} // namespace

void TestingController::Update() {
    if (Input::GetKeyDown(Key::T) && !testing) StartRoutine(RunTest(true));
    if (Input::GetKeyDown(Key::Y) && !testing) StartRoutine(RunTest(false));
}

Routine TestingController::RunTest(bool _testCoin) {
    testing = true;
    Time::SetScale(testSpeed);
    int counter = testCount;
    while (counter >= 0) {
        // A turn without coins left drops nothing but still counts, so the run ends.
        if (CoinManager::Instance()->coinsRemaining >= 1) {
            const Vector3 lo = minSpawnArea->Position(), hi = maxSpawnArea->Position();
            const Vector3 point(Random::Range(lo.x, hi.x), Random::Range(lo.y, hi.y), lo.z);
            spawner->SpawnCoinAtPoint(point, _testCoin);
            ++dropCount;
        }
        // Game time: at speed 8 a turn lasts about an eighth of a real second.
        co_await Wait(turnTime);
        --counter;
    }
    testing = false;
    Time::SetScale(1);
}

void TestingController::OnDisable() {
    if (!testing) return;
    testing = false;
    Time::SetScale(1);
}
