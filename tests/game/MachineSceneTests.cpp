// The scene as built: every manager once, and the machine's layout keeping the game's rules.
#include "GameFixture.h"

#include "Assets/MachineManager.h"
#include "Assets/Scripts/AdManager.h"
#include "Assets/Scripts/AudioController.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/CoinSpawner.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/DailyRewardManager.h"
#include "Assets/Scripts/DataManager.h"
#include "Assets/Scripts/PinRewardManager.h"
#include "Assets/Scripts/PrizeAndPowersUI.h"
#include "Assets/Scripts/PrizeManager.h"
#include "Assets/Scripts/ShakeManager.h"
#include "Assets/Scripts/TokenPowerManager.h"
#include "Assets/Scripts/TutorialManager.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/render/Camera.h"

#include <typeinfo>

class MachineSceneTest : public GameFixture {};

TEST_F(MachineSceneTest, EveryManagerIsThereOnceAndReachable) {
    BuildAndLoad();
    Frame();
    // Inactive objects count too: the plinko manager deactivates its own object and stays registered.
    auto once = [&]<class T>(T*) {
        size_t found = 0;
        for (GameObject* root : scene->Roots())
            found += root->GetComponentsInChildren<T>(true).size();
        EXPECT_EQ(found, 1u) << typeid(T).name();
        EXPECT_NE(T::Instance(), nullptr) << typeid(T).name();
    };
    once(static_cast<CoinManager*>(nullptr));
    once(static_cast<CoinSpawner*>(nullptr));
    once(static_cast<UIManager*>(nullptr));
    once(static_cast<DataManager*>(nullptr));
    once(static_cast<PrizeManager*>(nullptr));
    once(static_cast<PrizeAndPowersUI*>(nullptr));
    once(static_cast<TokenPowerManager*>(nullptr));
    once(static_cast<PinRewardManager*>(nullptr));
    once(static_cast<ShakeManager*>(nullptr));
    once(static_cast<AudioController*>(nullptr));
    once(static_cast<MachineManager*>(nullptr));
    once(static_cast<DailyRewardManager*>(nullptr));
    once(static_cast<DailyPlinkoManager*>(nullptr)); // inactive, yet registered
    once(static_cast<AdManager*>(nullptr));
    once(static_cast<TutorialManager*>(nullptr));
}

TEST_F(MachineSceneTest, TheLayoutKeepsTheGamesFixedMeasures) {
    BuildAndLoad();
    Frame();
    // The drop area shows in the upper band of a portrait screen, where touches place coins by a ray.
    const Vector3 drop =
        machine.camera->WorldToViewportPoint(scene->FindWithTag("SpawnArea")->transform->Position());
    EXPECT_GT(drop.y, 0.7f);
    EXPECT_LT(drop.y, 0.98f);
    // The camera shows at least 33.5 units across.
    const float w = machine.camera->orthographicSize * 2 * static_cast<float>(Screen::Width()) /
                    static_cast<float>(Screen::Height());
    EXPECT_GE(w, 33.5f - 1e-3f);
    // Every starter coin lies inside the machine, below the stuck region's height.
    for (const auto& c : CoinManager::Instance()->currentCoins) {
        const Vector3 p = c->Position();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(p[axis], machine.insideMin[axis]);
            EXPECT_LE(p[axis], machine.insideMax[axis]);
        }
        EXPECT_LT(p.y, 1.5f);
    }
}
