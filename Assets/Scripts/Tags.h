#pragma once
// The tags the game puts on its objects and looks for, written once.
#include <string_view>

namespace Tags {
/// Every coin and token body.
inline constexpr std::string_view coin = "Coin";
/// Every prize toy body.
inline constexpr std::string_view toy = "Toy";
/// The drop area at the top of the machine, which a touch in the upper band aims at.
inline constexpr std::string_view spawnArea = "SpawnArea";
/// The back wall and the board before it.
inline constexpr std::string_view backWall = "BackWall";
/// The camera the machine is drawn with (the engine's rule: see Camera::Main).
inline constexpr std::string_view mainCamera = "MainCamera";
} // namespace Tags
