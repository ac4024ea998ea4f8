#pragma once
// The prize toys, made in code: each a template body with a silhouette that reads at a glance
// (a duck, a robot, a rocket, a crown, ...), sized to ride the pile among the coins, with a
// convex hull that lets it tip and slide, the tag "Toy" and its display name as its object name.
// A rare toy turns to chrome and twinkles; an epic one glows gold and violet inside two rings.
#include "Assets/Templates.h"
#include "platform/render/GlRenderer.h"

#include <memory>
#include <vector>

class GameObject;
class Scene;
class Sprite;
struct Material;

namespace Toys {
/// Toys are about one and a quarter to two coins across, so they read at a glance on the pile and
/// still leave the powers room to set towers between them.
constexpr float toyScale = 2.0f * Templates::coinRadius;
/// A toy weighs about three coins: heavy enough to be pushed along, light enough to tip.
constexpr float toyMass = 9;

/// The rarities' materials, shared by every toy (indexed by PrizeType).
struct RarityLooks {
    std::shared_ptr<Material> rare, epic, epicRings;
    static RarityLooks Make();
};

/// Every toy template, inactive, in their fixed order (the order is the prizes' identity: new
/// toys go at the end). Each carries a Prize with its materials, its rarity parts and a painted
/// placeholder picture.
std::vector<GameObject*> MakeAll(Scene& _scene, const RarityLooks& _looks);

/// How a toy is pictured: turned a little to show its shape.
SnapshotSettings PictureSettings();

/// Renders each prize template's picture from its own mesh and hands it to the template and to
/// every prize of the scene made from it. Call once the renderer exists (the game's start).
void RenderPictures(Scene& _scene, GlRenderer& _renderer);

/// RenderPictures a few at a time, so that the game's first frame waits for none of them: the
/// templates keep their painted placeholders until their turn comes. Finds the prizes at the
/// first Paint.
class PicturePainter {
public:
    /// Renders up to _count more pictures (at least one); true once every template has its own.
    bool Paint(Scene& _scene, GlRenderer& _renderer, int _count);

private:
    bool started = false;
    size_t next = 0;
    std::vector<std::shared_ptr<Sprite>> pictures; // by prize id; none where the placeholder stays
};
} // namespace Toys
