#pragma once
// The templates of the coin towers and the coin shower: many coins entering the machine at once.
// Templates are inactive objects; creating from one clones it.
//
// A tower's coins are the direct children of its root, which carries the tower's body and its
// CoinTowerRoot; nothing else hangs below the root, so the tower registers each coin exactly
// once, as it appears. A shower's coins are bodies of their own below a root without a body.
struct CoinLook;
class GameObject;
class Scene;

namespace CoinStacks {
/// Coins stacked in the ordinary tower.
constexpr int towerCoins = 12;
/// The mega tower: three columns side by side, this many coins each.
constexpr int megaColumnCoins = 10;
constexpr int showerCoins = 16;
/// The shower's cloud: this wide around its root and this high above it.
constexpr float showerRadius = 1.6f, showerHeight = 2.4f;

/// A single column of towerCoins coins, standing on its root's origin.
GameObject* MakeTower(Scene& _scene, const CoinLook& _look);
/// Three columns touching in a triangle, built up layer by layer, slightly ragged.
GameObject* MakeMegaTower(Scene& _scene, const CoinLook& _look);
/// showerCoins coins in a loose tumbling cloud around the root.
GameObject* MakeShower(Scene& _scene, const CoinLook& _look);
} // namespace CoinStacks
