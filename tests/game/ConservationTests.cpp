// Ten minutes of the simulated player on the whole machine: every coin is accounted for, and
// nothing leaves the machine except into a catcher.
#include "CoinLedger.h"
#include "GameFixture.h"
#include "SimulatedPlayer.h"

#include "Assets/Scripts/CoinCatcher.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinShower.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/CoinTowerRoot.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/TokenPowerManager.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/core/Random.h"

#include <cstring>
#include <filesystem>

class Conservation : public GameFixture {
protected:
    Ledger Read() const { return ReadLedger(machine); }
};

TEST_F(Conservation, TenMinutesOfPlayAccountForEveryCoin) {
    BuildAndLoad();
    SimulatedPlayer player(7);
    Frame();
    const Ledger start = Read();
    const int worth = Held(start) - Came(start);
    for (int minute = 0; minute < 10; ++minute) {
        for (int i = 0; i < 60 * 50; ++i) {
            player.Tick();
            Frame();
        }
        const Ledger now = Read();
        // Dropping turns a coin of the bank into a body; a catch turns a body into an icon (a coin
        // on its way to the bank) or a token; a killer takes a body away; the bank regenerates.
        // Free bodies and plinko wins add to it; the plinko board takes its coin away.
        EXPECT_EQ(Held(now), worth + Came(now)) << "minute " << minute + 1;
        for (const auto* list :
             {&CoinManager::Instance()->currentCoins, &CoinManager::Instance()->currentTokens})
            for (const auto& body : *list) {
                if (!body) continue;
                const Vector3 p = body->Position();
                // The plinko game's coin, made over the board beside the machine, until the board takes it.
                if (DailyPlinkoManager::Instance()->isActive && p.x > machine.insideMax.x) continue;
                for (int axis = 0; axis < 3; ++axis) {
                    ASSERT_GE(p[axis], machine.insideMin[axis] - 0.05f) << "a body left the machine";
                    ASSERT_LE(p[axis], machine.insideMax[axis] + 0.05f) << "a body left the machine";
                }
            }
    }
    const Ledger end = Read();
    EXPECT_GT(end.dropped, 100) << "a coin a second while the bank has coins";
    EXPECT_GT(end.paid, 50);
    EXPECT_EQ(machine.killerCatchers.back()->KilledCount(), 0) << "nothing fell out of the machine";
}

TEST_F(Conservation, AQuitAndRestartMidGameKeepsEveryCoin) {
    // What the player owns: the bank, the tokens, every body on the field and every coin on its
    // way to the bank.
    auto worth = [&] {
        const Ledger l = Read();
        return l.bank + l.field + l.tokens + UIManager::Instance()->CoinsOnTheWay() +
               CoinManager::Instance()->PendingPrestigeCoins();
    };
    BuildAndLoad();
    SimulatedPlayer player(11);
    for (int i = 0; i < 2 * 60 * 50; ++i) {
        player.Tick();
        Frame();
    }
    // Play on until coins fly, so that the quit catches some on their way, at a moment when no
    // coin is held under the finger (a held coin may overlap the one just dropped from the same
    // spot, and the load rightly gives one of such a pair back to the bank).
    for (int i = 0; i < 60 * 50 &&
                    (UIManager::Instance()->CoinsOnTheWay() == 0 || CoinSpawner::Instance()->IsHoldingCoin());
         ++i) {
        player.Tick();
        Frame();
    }
    ASSERT_GT(UIManager::Instance()->CoinsOnTheWay(), 0);
    const int before = worth();
    Restart();
    Frame();
    EXPECT_EQ(worth() + Read().killed, before)
        << "a coin lost across the restart (a gutter may take one in the first frame: counted)";
    EXPECT_EQ(CoinManager::Instance()->RefundedAtLoad(), 0) << "a saved field has no bodies piled up";
}

TEST_F(Conservation, TowersShowersAndPrizesBringCoinsThatAreAllAccountedFor) {
    BuildAndLoad();
    SimulatedPlayer player(11);
    Frame();
    const TokenPowerManager* powers = TokenPowerManager::Instance();
    PrizeManager* prizes = PrizeManager::Instance();
    prizes->spawnTimer = 20; // prizes (and one drop in ten a tower) come three times a minute
    const Ledger start = Read();
    const int worth = Held(start) - Came(start);
    for (int minute = 0; minute < 10; ++minute) {
        for (int i = 0; i < 60 * 50; ++i) {
            // Twice a minute a shower, and a tower as the prize drop brings one, alternating the
            // ordinary and the mega tower.
            if (i == 600 || i == 2100)
                Instantiate(*powers->coinShowerPrefab->gameObject, powers->coinShowerSpawnPoint->Position(),
                            Math::identity)
                    ->SetActive(true);
            if (i == 1200) {
                const Transform* tower =
                    minute % 2 ? powers->coinTowerMegaPrefab.Get() : powers->coinTowerPrefab.Get();
                Instantiate(*tower->gameObject, prizes->spawnPoint->Position(), Math::identity)
                    ->SetActive(true);
            }
            // This player leaves the plinko games alone: the field is what is measured here.
            if (!DailyPlinkoManager::Instance()->isActive) player.Tick();
            Frame();
        }
        const Ledger now = Read();
        EXPECT_EQ(Held(now), worth + Came(now)) << "minute " << minute + 1;
    }
    const Ledger end = Read();
    EXPECT_GE(CoinShower::ReleasedCount(), 20);
    EXPECT_GE(CoinTowerRoot::DroppedCount(), 10);
    EXPECT_GE(CoinShower::RegisteredCoinCount() * 4, end.fromShowers * 3)
        << "most shower coins land on the field and are handed to the bank";
    EXPECT_GT(end.fromTowers, 100);
    EXPECT_GT(prizes->wonCount + static_cast<int>(prizes->currentPrizes.size()), 3);
    EXPECT_EQ(machine.killerCatchers.back()->KilledCount(), 0) << "nothing fell out of the machine";
}

namespace {
/// A fingerprint of the playfield: every body's pose, in registration order.
uint64_t HashField() {
    uint64_t h = 1469598103934665603ULL;
    auto mix = [&](float _f) {
        uint32_t bits;
        std::memcpy(&bits, &_f, sizeof bits);
        h = (h ^ bits) * 1099511628211ULL;
    };
    for (const auto* list : {&CoinManager::Instance()->currentCoins, &CoinManager::Instance()->currentTokens})
        for (const auto& body : *list) {
            if (!body) continue;
            const Vector3 p = body->Position();
            const Quaternion q = body->Rotation();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
                mix(f);
        }
    return h;
}
} // namespace

class Determinism : public GameFixture {
protected:
    uint64_t PlayAMinute() {
        Random::InitState(7);
        scene.reset();
        scene = std::make_unique<Scene>();
        std::filesystem::remove_all(dataDir);
        BuildAndLoad();
        SimulatedPlayer player(7);
        for (int i = 0; i < 60 * 50; ++i) {
            player.Tick();
            Frame();
        }
        return HashField();
    }
};

TEST_F(Determinism, TwoRunsWithOneSeedPlayTheSameMinute) {
    const uint64_t first = PlayAMinute();
    const uint64_t second = PlayAMinute();
    EXPECT_EQ(first, second);
}
