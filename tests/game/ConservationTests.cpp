// Ten minutes of the simulated player on the whole machine: every coin is accounted for, and
// nothing leaves the machine except into a catcher.
#include "GameFixture.h"

#include "Assets/Scripts/CoinCatcher.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/UIManager.h"
#include "app/AutoPlayer.h"
#include "app/GameInput.h"

namespace {
struct Ledger {
    int bank, field, inFlight, tokens, killed, paid, dropped, regenerated;
};
} // namespace

class Conservation : public GameFixture {
protected:
    Ledger Read() const {
        const CoinManager* c = CoinManager::Instance();
        int field = 0;
        for (const auto& t : c->currentCoins) field += t ? 1 : 0;
        for (const auto& t : c->currentTokens) field += t ? 1 : 0;
        int killed = 0;
        for (const auto& k : machine.killerCatchers) killed += k->KilledCount();
        return {c->coinsRemaining, field, UIManager::Instance()->IconsInFlight(), c->tokens, killed,
                machine.payingCatcher->PaidCount(), CoinSpawner::Instance()->DroppedCount(), c->RegeneratedCount()};
    }
};

TEST_F(Conservation, TenMinutesOfPlayAccountForEveryCoin) {
    BuildAndLoad();
    GameInput input;
    AutoPlayer player(7, [&](AutoPlayer::Phase _phase, Vector2 _p) {
        if (_phase == AutoPlayer::Phase::Down)
            input.PointerDown(_p);
        else
            input.PointerUp(_p);
    });
    Frame();
    const Ledger start = Read();
    const int worth = start.bank + start.field + start.inFlight + start.tokens + start.killed;
    for (int minute = 0; minute < 10; ++minute) {
        for (int i = 0; i < 60 * 50; ++i) {
            player.Tick(Time::SinceStart(), CoinManager::Instance()->coinsRemaining > 0, Screen::Width(), Screen::Height());
            Frame();
        }
        const Ledger now = Read();
        // Dropping turns a coin of the bank into a body; a catch turns a body into an icon (a coin
        // on its way to the bank) or a token; a killer takes a body away; the bank regenerates.
        EXPECT_EQ(now.bank + now.field + now.inFlight + now.tokens + now.killed, worth + now.regenerated)
            << "minute " << minute + 1;
        for (const auto* list : {&CoinManager::Instance()->currentCoins, &CoinManager::Instance()->currentTokens})
            for (const auto& body : *list) {
                if (!body) continue;
                const Vector3 p = body->Position();
                ASSERT_LT(std::abs(p.x), 12.1f) << "a body left the machine sideways";
                ASSERT_GT(p.y, -1.0f) << "a body fell through the playfield";
                ASSERT_LT(p.z, 12.f);
            }
    }
    const Ledger end = Read();
    EXPECT_GT(end.dropped, 100) << "a coin a second while the bank has coins";
    EXPECT_GT(end.paid, 50);
    EXPECT_EQ(machine.killerCatchers.back()->KilledCount(), 0) << "nothing fell out of the machine";
}
