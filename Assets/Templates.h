#pragma once
// The templates the game creates bodies and icons from: the coin, the token and the flying coin
// icon. Templates are inactive objects; creating from one clones it.
#include <memory>

class GameObject;
class Scene;
struct Material;

struct CoinLook {
    std::shared_ptr<Material> gold;      // the plain coin
    std::shared_ptr<Material> goldShiny; // half the coins shine
    std::shared_ptr<Material> token;     // silver with a coloured inlay
};

namespace Templates {
/// The coin's size: the machine is built around it. Big and thick enough to read as a metal
/// coin, rim and face, on a phone that shows the machine's 33.5 units across.
constexpr float coinRadius = 1.0f;
constexpr float coinThickness = 0.28f;
constexpr float coinMass = 3.f;

CoinLook MakeCoinLook();
/// A coin body, tagged "Coin", standing on edge facing the player as it is held in the drop slot.
GameObject* MakeCoin(Scene& _scene, const CoinLook& _look);
/// A token body: a coin that carries the Token marker and looks different.
GameObject* MakeToken(Scene& _scene, const CoinLook& _look);
/// A coin without a body of its own, lying flat: a piece of a coin tower, which moves it with the
/// tower's body until the tower breaks. Inactive.
GameObject* MakeCoinPiece(Scene& _scene, const CoinLook& _look);
/// A coin body's friction, bounce and drags, for bodies that become coins later.
struct CoinBodyFeel {
    float friction, bounce, drag, angularDrag;
};
CoinBodyFeel CoinFeel();
} // namespace Templates
