#include "Assets/CoinStacks.h"

#include "Assets/Scripts/CoinShower.h"
#include "Assets/Scripts/CoinTowerRoot.h"
#include "Assets/Templates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace {
// A coin's height in a stack, with a hair of room so stacked colliders do not start pressed.
constexpr float stackPitch = Templates::coinThickness + 0.004f;
// The mega tower's columns stand this far from its centre (just over a coin's radius apart).
const float megaColumnOffset = Templates::coinRadius * 2.04f / std::sqrt(3.f);

GameObject* TowerRoot(Scene& _scene, const char* _name) {
    GameObject* root = _scene.CreateObject(_name);
    auto* body = root->AddComponent<Rigidbody>();
    // The root weighs one coin, so each freed coin weighs what a loose coin does.
    const Templates::CoinBodyFeel feel = Templates::CoinFeel();
    body->mass = Templates::coinMass;
    body->drag = feel.drag;
    body->angularDrag = feel.angularDrag;
    root->AddComponent<CoinTowerRoot>();
    root->SetActive(false);
    return root;
}

void AddPiece(Scene& _scene, const CoinLook& _look, Transform* _root, Vector3 _at, float _turn) {
    GameObject* coin = Templates::MakeCoinPiece(_scene, _look);
    coin->transform->SetParent(_root, false);
    coin->transform->SetLocalPosition(_at);
    coin->transform->SetLocalRotation(Math::Euler(0, _turn, 0));
}
} // namespace

GameObject* CoinStacks::MakeTower(Scene& _scene, const CoinLook& _look) {
    GameObject* root = TowerRoot(_scene, "Coin Tower");
    for (int i = 0; i < towerCoins; ++i)
        AddPiece(_scene, _look, root->transform, {0, stackPitch * (static_cast<float>(i) + 0.5f), 0},
                 static_cast<float>(i) * 37.f);
    return root;
}

GameObject* CoinStacks::MakeMegaTower(Scene& _scene, const CoinLook& _look) {
    GameObject* root = TowerRoot(_scene, "Mega Coin Tower");
    root->GetComponent<CoinTowerRoot>()->randomisePosition = true;
    for (int layer = 0; layer < megaColumnCoins; ++layer)
        for (int column = 0; column < 3; ++column) {
            const float angle = (static_cast<float>(column) * 120.f + 90.f) * Math::deg2Rad;
            const Vector3 at{std::cos(angle) * megaColumnOffset,
                             stackPitch * (static_cast<float>(layer) + 0.5f),
                             std::sin(angle) * megaColumnOffset};
            AddPiece(_scene, _look, root->transform, at, static_cast<float>(layer * 3 + column) * 29.f);
        }
    return root;
}

GameObject* CoinStacks::MakeShower(Scene& _scene, const CoinLook& _look) {
    GameObject* root = _scene.CreateObject("Coin Shower");
    root->AddComponent<CoinShower>();
    // A sunflower spiral across the disc, each coin a little higher and tilted its own way, so
    // the cloud tumbles apart instead of landing as one slab.
    constexpr float goldenAngle = 137.50776f;
    for (int i = 0; i < showerCoins; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(showerCoins);
        const float r = CoinStacks::showerRadius * std::sqrt(t);
        const float a = static_cast<float>(i) * goldenAngle * Math::deg2Rad;
        GameObject* coin = Templates::MakeCoin(_scene, _look);
        coin->transform->SetParent(root->transform, false);
        coin->transform->SetLocalPosition({r * std::cos(a), CoinStacks::showerHeight * t, r * std::sin(a)});
        coin->transform->SetLocalRotation(Math::Euler(static_cast<float>((i * 53) % 90) - 45.f,
                                                      static_cast<float>(i * 71 % 360),
                                                      static_cast<float>((i * 31) % 60) - 30.f));
        coin->SetActive(true);
    }
    root->SetActive(false);
    return root;
}
