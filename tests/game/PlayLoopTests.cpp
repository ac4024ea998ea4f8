// The machine played for minutes by the simulated player: a fresh game levels up, and with a
// full field every coin that leaves the playfield reaches a catcher (none comes to rest on the
// cabinet, none sinks into the floor).
#include "CoinLedger.h"
#include "GameFixture.h"
#include "SimulatedPlayer.h"

#include "Assets/Scripts/CoinCatcher.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinShower.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/CoinTowerRoot.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/TokenPowerManager.h"
#include "Assets/Scripts/UIManager.h"
#include "Assets/Templates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

#include <cstdlib>
#include <set>
#include <string>

namespace {
/// Ten minutes with a full field take a minute and a half: run when COINPUSHER_LONG_TESTS is set,
/// two minutes otherwise.
int FullFieldMinutes() {
    const char* v = std::getenv("COINPUSHER_LONG_TESTS");
    return v && *v && std::string(v) != "0" ? 10 : 2;
}
/// Beyond the cabinet's sides: the plinko board beside the machine and the way to it.
constexpr float besideTheMachine = 17;
} // namespace

class PlayLoop : public GameFixture {
protected:
    /// Covers the playfield in front of the pusher and its top with loose layers of coins until
    /// _count lie there, as a machine that has been played a long time.
    void FillField(int _count) {
        const float r = Templates::coinRadius, spacing = r * 2.1f;
        const Vector3 lo = machine.playfieldMin, hi = machine.playfieldMax;
        int made = 0;
        for (int layer = 0; made < _count; ++layer)
            for (float z = lo.z + r + (layer % 2) * r; z < hi.z - r && made < _count; z += spacing)
                for (float x = lo.x + 1.6f * r + (layer % 2) * r; x < hi.x - 1.6f * r && made < _count;
                     x += spacing) {
                    // Above whatever is there: the floor or the pusher's top.
                    const float y = 2.f + static_cast<float>(layer) * Templates::coinThickness * 1.6f;
                    GameObject* coin =
                        Instantiate(*machine.coinTemplate, Vector3(x + Random::Range(-0.1f, 0.1f), y, z),
                                    Math::Euler(0, Random::Range(0.f, 360.f), 0));
                    coin->SetActive(true);
                    CoinManager::Instance()->AddCoin(coin->transform, false);
                    ++made;
                }
    }

    /// The registered bodies lying outside the playfield: in front of its edge beyond a coin's
    /// overhang, sunk into the floor, or outside the machine.
    std::set<Transform*> OutsideThePlayfield() const {
        std::set<Transform*> out;
        const float overhang = Templates::coinRadius + 0.05f;
        for (const auto* list :
             {&CoinManager::Instance()->currentCoins, &CoinManager::Instance()->currentTokens})
            for (const auto& body : *list) {
                if (!body) continue;
                const Vector3 p = body->Position();
                if (std::abs(p.x) > besideTheMachine) continue; // the plinko game's coins
                bool inside = p.z >= machine.playfieldMin.z - overhang && p.y > -0.12f;
                for (int axis = 0; axis < 3; ++axis)
                    inside = inside && p[axis] >= machine.insideMin[axis] - 0.05f &&
                             p[axis] <= machine.insideMax[axis] + 0.05f;
                if (!inside) out.insert(body.Get());
            }
        return out;
    }

    int Worth() const { return CoinBalance(machine); }
};

TEST_F(PlayLoop, AFreshGameReachesLevelTwoWithinFiveMinutesOfAutoplay) {
    BuildAndLoad();
    SimulatedPlayer player(7);
    int frames = 0;
    for (; frames < 5 * 60 * 50 && CoinManager::Instance()->lvl < 2; ++frames) {
        player.Tick();
        Frame();
    }
    EXPECT_GE(CoinManager::Instance()->lvl, 2) << "after five minutes";
    RecordProperty("secondsToLevelTwo", std::to_string(frames / 50));
}

// Ten minutes (two in a quick run) with 900 coins on the field, a machine played a long time.
TEST_F(PlayLoop, WithAFullFieldEveryCoinLeavingThePlayfieldReachesACatcher) {
    MachineSceneSettings settings;
    settings.starterCoins = 0;
    BuildAndLoad(settings);
    Frame();
    FillField(900);
    Advance(3); // the fill settles
    const int worth = Worth();
    SimulatedPlayer player(11);
    // Plinko coins dropped while the view glides to the board may fall beside the machine; the
    // net may take those, and nothing else.
    std::set<Transform*> beside;
    for (int minute = 0; minute < FullFieldMinutes(); ++minute) {
        for (int i = 0; i < 60 * 50; ++i) {
            player.Tick();
            Frame();
            for (const auto* list :
                 {&CoinManager::Instance()->currentCoins, &CoinManager::Instance()->currentTokens})
                for (const auto& body : *list)
                    if (body && std::abs(body->Position().x) > besideTheMachine) beside.insert(body.Get());
        }
        // A body outside the playfield now may be on its way into a catcher; one still there a
        // second later, not moving on, has come to rest where nothing pays it.
        const std::set<Transform*> before = OutsideThePlayfield();
        Advance(1);
        const std::set<Transform*> after = OutsideThePlayfield();
        int stuck = 0;
        for (Transform* t : after)
            if (before.count(t)) {
                ++stuck;
                ADD_FAILURE() << "a coin rests outside the playfield at " << t->Position().x << ", "
                              << t->Position().y << ", " << t->Position().z << " (minute " << minute + 1
                              << ")";
            }
        EXPECT_EQ(stuck, 0);
        EXPECT_EQ(Worth(), worth) << "every coin is accounted for, minute " << minute + 1;
    }
    EXPECT_LE(machine.killerCatchers.back()->KilledCount(), static_cast<int>(beside.size()))
        << "nothing fell out of the machine itself";
    EXPECT_GT(machine.payingCatcher->PaidCount(), 30);
}
