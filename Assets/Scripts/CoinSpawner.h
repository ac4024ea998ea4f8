#pragma once
// CoinSpawner: turns the player's pointer into coins. A touch in an allowed band of the screen
// makes a coin at once, paid for from the bank, and holds it frozen under the finger; when the
// finger lifts and no other coin lies close by, the coin drops with a push and a spin.
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <optional>

class CoinSpawner : public SceneSingleton<CoinSpawner> {
public:
    Ref<Transform> coinPrefab; // its rotation is also the starting rotation of tokens
    Ref<Transform> tokenPrefab;
    /// Chance, in percent, that a made body is a token.
    float tokenChancePercent = 10;
    /// The bottom left of the screen maps onto minPos (x, y); its z is the drop plane.
    Ref<Transform> minPos;
    /// The top right of the screen maps onto maxPos (x, y).
    Ref<Transform> maxPos;

    void Update() override;

    /// Makes and registers a coin or token body at _point; a _testCoin costs nothing.
    Transform* SpawnCoinAtPoint(Vector3 _point, bool _testCoin);
    static float Remap(float _value, float _from1, float _to1, float _from2, float _to2);

    /// Bodies made by the player's touches (statistics).
    int DroppedCount() const { return droppedCount; }
    /// Bodies made without a coin from the bank: test coins and the plinko game's coin (statistics).
    int FreeCount() const { return freeCount; }
    bool IsHoldingCoin() const { return tempCoin != nullptr; }
    /// Lets a held coin go at once, where it is. A plinko game calls it as it starts: the drop
    /// plane follows the camera, so a coin still held would be carried off the machine.
    void DropHeldCoin();

private:
    bool CoinsAllowed() const;
    bool CanCoinAtPoint(Vector3 _target) const;
    Vector3 ScreenMapping(Vector2 _viewport) const;
    std::optional<Vector3> RayOntoDropArea(Vector2 _screenPoint) const;
    void Hold(Transform& _coin);
    void LetGo();

    Ref<Transform> tempCoin;
    bool tempCoinPhysicsBased = false;
    bool ignoreInput = false;
    int droppedCount = 0;
    int freeCount = 0;
};
