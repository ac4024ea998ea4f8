// Ten minutes of the simulated player on the whole machine: every coin is accounted for, and
// nothing leaves the machine except into a catcher.
#include "GameFixture.h"

#include "Assets/Scripts/CoinCatcher.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/TokenPowerManager.h"
#include "Assets/Scripts/UIManager.h"
#include "app/AutoPlayer.h"
#include "app/GameInput.h"
#include "platform/core/Random.h"

#include <cstring>
#include <filesystem>

namespace {
/// The simulated player, tapping through the app's own input routing.
class SimulatedPlayer {
public:
    explicit SimulatedPlayer(uint64_t _seed)
        : player(_seed, [this](AutoPlayer::Phase _phase, Vector2 _p) {
              if (_phase == AutoPlayer::Phase::Down)
                  input.PointerDown(_p);
              else
                  input.PointerUp(_p);
          }) {}
    /// Before each frame.
    void Tick() {
        player.Tick(Time::SinceStart(), CoinManager::Instance()->coinsRemaining > 0, Screen::Width(),
                    Screen::Height());
    }

private:
    GameInput input;
    AutoPlayer player;
};

struct Ledger {
    int bank, field, inFlight, tokens, killed, paid, dropped, regenerated;
    int free;            // bodies made without a coin: the reward pin's payouts and the plinko games' coins
    int won;             // coins the plinko slots granted
    int caught;          // plinko coins the board took off the books (it destroys them at the game's end)
    int towers, cleared; // coins of towers the plinko wins placed, and loose coins cleared for them
};
} // namespace

class Conservation : public GameFixture {
protected:
    Ledger Read() const {
        const CoinManager* c = CoinManager::Instance();
        int field = 0;
        for (const auto& t : c->currentCoins)
            field += t ? 1 : 0;
        for (const auto& t : c->currentTokens)
            field += t ? 1 : 0;
        int killed = 0;
        for (const auto& k : machine.killerCatchers)
            killed += k->KilledCount();
        return {c->coinsRemaining,
                field,
                UIManager::Instance()->IconsInFlight() + UIManager::Instance()->IconsWaiting(),
                c->tokens,
                killed,
                machine.payingCatcher->PaidCount(),
                CoinSpawner::Instance()->DroppedCount(),
                c->RegeneratedCount(),
                CoinSpawner::Instance()->FreeCount(),
                DailyPlinkoManager::Instance()->CoinsWon(),
                DailyPlinkoManager::Instance()->CoinsCaught(),
                TokenPowerManager::Instance()->TowerCoinsPlaced(),
                TokenPowerManager::Instance()->CoinsClearedForTowers()};
    }
};

TEST_F(Conservation, TenMinutesOfPlayAccountForEveryCoin) {
    BuildAndLoad();
    SimulatedPlayer player(7);
    Frame();
    const Ledger start = Read();
    const int worth = start.bank + start.field + start.inFlight + start.tokens + start.killed;
    for (int minute = 0; minute < 10; ++minute) {
        for (int i = 0; i < 60 * 50; ++i) {
            player.Tick();
            Frame();
        }
        const Ledger now = Read();
        // Dropping turns a coin of the bank into a body; a catch turns a body into an icon (a coin
        // on its way to the bank) or a token; a killer takes a body away; the bank regenerates.
        // Free bodies and plinko wins add to it; the plinko board takes its coin away.
        EXPECT_EQ(now.bank + now.field + now.inFlight + now.tokens + now.killed + now.caught + now.cleared,
                  worth + now.regenerated + now.free + now.won + now.towers)
            << "minute " << minute + 1;
        for (const auto* list :
             {&CoinManager::Instance()->currentCoins, &CoinManager::Instance()->currentTokens})
            for (const auto& body : *list) {
                if (!body) continue;
                const Vector3 p = body->Position();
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
