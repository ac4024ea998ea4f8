/*
 * Builds a fixed display scene in one call: render settings, camera and light first, then the
 * machine parts, then a mound of coins, and last a sparkle that plays on it. The coins get no
 * collider or rigid body, so their places are computed here and nothing settles afterwards.
 * Placement runs in two passes, first choosing spots layer by layer and then making an object for
 * each. The upper spots are handed to Sparkler, the one behaviour defined here that acts while the
 * scene runs.
 */
#include "app/DemoScene.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"

#include <cmath>
#include <random>
#include <vector>

namespace {
// Same values as Templates::coinRadius and Templates::coinThickness but separate constants, so a
// change there does not reach this scene.
constexpr float coinRadius = 0.75f;
constexpr float coinThickness = 0.2f;

// Throws a sparkle from a random coin of the pile every so often.
struct Sparkler : Behaviour {
    std::vector<Vector3> spots;
    ParticleSystem* effect = nullptr;
    float next = 0.4f, every = 0.65f;
    std::minstd_rand rng{3};
    void Update() override {
        if (!effect || spots.empty() || gameObject->GetScene().TimeSinceStart() < next) return;
        // Counts from the due time, not the current time, so sparkles fall due at 0.4, 1.05 and
        // 1.7 s whatever the frame length; after a long frame the missed ones play one per frame.
        next += every;
        effect->transform->SetPosition(spots[rng() % spots.size()] + Vector3(0, 0.15f, 0));
        effect->Play();
    }
};

GameObject* Part(Scene& _scene, const char* _name, std::shared_ptr<Mesh> _mesh,
                 std::shared_ptr<Material> _mat, const Vector3& _pos,
                 const Quaternion& _rot = Math::identity) {
    GameObject* go = _scene.CreateObject(_name);
    go->transform->SetPositionAndRotation(_pos, _rot);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(_mesh);
    r->SetMaterial(std::move(_mat));
    return go;
}
} // namespace

void BuildDemoScene(Scene& _scene, const DemoSceneSettings& _s) {
    std::mt19937 rng(_s.seed);
    // Every draw for the layout comes from this one seeded generator, so adding or removing a draw
    // shifts all the coins that follow.
    auto uni = [&](float _a, float _b) { return std::uniform_real_distribution<float>(_a, _b)(rng); };

    RenderSettings& rs = RenderSettings::Current();
    rs.ambientSky = {0.46f, 0.44f, 0.62f, 1};
    rs.ambientGround = {0.2f, 0.12f, 0.1f, 1};
    rs.ambientIntensity = 0.7f;
    rs.reflectionIntensity = 0.8f;
    rs.exposure = 1.0f;
    rs.bloom = 0.7f;
    rs.vignette = 0.45f;

    GameObject* camObj = _scene.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    // Looking 52 degrees down from height 14, the centre of the view meets the floor 14 / tan 52 =
    // 10.9 further on, at about z = 0.
    camObj->transform->SetPositionAndRotation({0, 14, -11}, Math::Euler(52, 0, 0));
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 9.5f;
    cam->backgroundColor = {0.05f, 0.035f, 0.09f, 1};

    GameObject* sun = _scene.CreateObject("Light");
    sun->transform->SetRotation(Math::Euler(62, -30, 0));
    auto* light = sun->AddComponent<Light>();
    light->color = {1, 0.95f, 0.86f, 1};
    light->intensity = 2.4f;
    light->shadowSoftness = 2.0f;
    light->shadowStrength = 0.9f;

    // The playfield, its front edge over the tray, the side rails and the pusher behind the pile.
    auto floor = Material::Make("Floor", {0.08f, 0.09f, 0.26f, 1}, 0, 0.35f);
    auto tray = Material::Make("Tray", {0.04f, 0.04f, 0.08f, 1}, 0, 0.3f);
    auto wall = Material::Make("Wall", {0.62f, 0.07f, 0.25f, 1}, 0, 0.55f);
    auto chrome = Material::Make("Chrome", {0.92f, 0.92f, 0.98f, 1}, 1, 0.9f);
    auto neonPink = Material::Make("Neon pink", {1, 0.5f, 0.9f, 1});
    neonPink->emission = {4.0f, 0.7f, 2.8f, 1};
    auto neonCyan = Material::Make("Neon cyan", {0.5f, 0.9f, 1, 1});
    neonCyan->emission = {0.5f, 2.6f, 4.0f, 1};
    Part(_scene, "Floor", Mesh::RoundedBox({10.6f, 0.6f, 22}, {0.2f, 4}), floor, {0, -0.3f, 2});
    Part(_scene, "Front lip", Mesh::RoundedBox({10.6f, 0.3f, 0.5f}, {0.12f, 3}), chrome, {0, 0.05f, -8.9f});
    Part(_scene, "Front light", Mesh::Capsule(0.08f, 10.2f, 12), neonCyan, {0, 0.05f, -9.2f},
         Math::Euler(0, 0, 90));
    Part(_scene, "Tray", Mesh::RoundedBox({14, 0.4f, 8}, {0.15f, 3}), tray, {0, -3.2f, -13});
    Part(_scene, "Pusher", Mesh::RoundedBox({10, 1.4f, 3.2f}, {0.25f, 4}), wall, {0, 0.7f, 7.8f});
    Part(_scene, "Pusher trim", Mesh::RoundedBox({10.1f, 0.22f, 0.26f}, {0.1f, 3}), chrome, {0, 1.2f, 6.2f});
    Part(_scene, "Pusher light", Mesh::Capsule(0.1f, 9.6f, 12), neonPink, {0, 1.5f, 9.2f},
         Math::Euler(0, 0, 90));
    for (int side = -1; side <= 1; side += 2) {
        Part(_scene, "Side rail", Mesh::RoundedBox({0.6f, 1.6f, 22}, {0.25f, 4}), wall,
             {side * 5.0f, 0.5f, 2});
        Part(_scene, "Rail trim", Mesh::RoundedBox({0.7f, 0.18f, 22.1f}, {0.08f, 3}), chrome,
             {side * 5.0f, 1.35f, 2});
        // The rail's inner face is at 5.0 - 0.3 = 4.7, so a light of radius 0.07 at 4.62 ends at
        // 4.69, just clear of it.
        Part(_scene, "Rail light", Mesh::Capsule(0.07f, 21, 12), neonPink, {side * 4.62f, 0.9f, 2},
             Math::Euler(90, 0, 0));
    }

    // Coins: gold with a star, a few shinier ones, and silver tokens with a blue inlay.
    auto coinMesh = Mesh::Coin(coinRadius, coinThickness);
    CoinFaceSettings face;
    face.tint = {0.93f, 0.86f, 0.72f, 1};
    auto starFace = Texture::CoinFace(face);
    auto gold = Material::Make("Gold", {1.0f, 0.77f, 0.3f, 1}, 1, 0.78f);
    gold->texture = starFace;
    gold->bumpiness = 0.02f;
    auto shiny = std::make_shared<Material>(*gold);
    shiny->name = "Gold shiny";
    shiny->smoothness = 0.9f;
    shiny->color = {1.0f, 0.82f, 0.4f, 1};
    CoinFaceSettings inlay;
    inlay.design = CoinFaceDesign::Inlay;
    inlay.tint = {0.22f, 0.42f, 1, 1};
    auto token = Material::Make("Token", {0.92f, 0.93f, 0.98f, 1}, 1, 0.8f);
    token->texture = Texture::CoinFace(inlay);
    token->bumpiness = 0.02f;

    // A mound: flat layers of coins that do not overlap within a layer, smaller towards the top,
    // each coin tilted a little as if resting on the ones below.
    std::vector<Vector3> placed;
    std::vector<int> layerOf;
    const int layers = 5;
    int made = 0;
    for (int layer = 0; layer < layers && made < _s.coins; ++layer) {
        const float rx = 3.8f - float(layer) * 0.65f, rz = 6.2f - float(layer) * 1.1f;
        // The layer weights 5, 4, 3, 2 and 1 add up to 15, so 150 coins ask for 50, 40, 30, 20 and
        // 10. The minimum of 1 keeps small counts working: 2 coins give 10 / 15, which truncates
        // to 0.
        const int want = std::max(1, int(float(_s.coins) * (layers - layer) / 15.f));
        // The try limit ends a layer that has no room left, so fewer coins than asked for may be
        // placed.
        for (int tries = 0, got = 0; tries < want * 60 && got < want && made < _s.coins; ++tries) {
            // The square root spreads spots evenly over the ellipse; a plain uniform radius would
            // crowd them at the centre. A draw of 0.25 gives d = 0.5, and half the radius holds a
            // quarter of the area.
            const float a = uni(0, 2 * Math::pi), d = std::sqrt(uni(0, 1));
            const Vector3 p(std::cos(a) * rx * d, 0, 0.2f + std::sin(a) * rz * d);
            bool free = true;
            for (size_t i = 0; i < placed.size() && free; ++i)
                if (layerOf[i] == layer &&
                    glm::length(Vector2(placed[i].x - p.x, placed[i].z - p.z)) < coinRadius * 1.96f)
                    free = false;
            if (!free) continue;
            placed.push_back(p);
            layerOf.push_back(layer);
            ++got;
            ++made;
        }
    }
    std::vector<Vector3> tops;
    for (size_t i = 0; i < placed.size(); ++i) {
        const int layer = layerOf[i];
        const float tilt = layer == 0 ? uni(0, 2) : uni(2, 9);
        const Quaternion q = Math::Euler(tilt, uni(0, 360), 0) * Math::Euler(0, uni(0, 360), 0);
        // Layer 0 centres lie at 0.1, half a thickness above the floor, and each layer adds 0.25,
        // a little more than the 0.2 thickness, which leaves some room for the tilt.
        const Vector3 pos =
            placed[i] + Vector3(0, coinThickness * 0.5f + float(layer) * coinThickness * 1.25f, 0);
        // One draw picks the kind: about 10% tokens, 35% shiny and 55% plain gold.
        const float pick = uni(0, 1);
        auto mat = pick < 0.1f ? token : (pick < 0.45f ? shiny : gold);
        Part(_scene, pick < 0.1f ? "Token" : "Coin", coinMesh, mat, pos, q)->tag = "Coin";
        if (layer >= layers - 3) tops.push_back(pos);
    }
    // A few coins standing on edge against the pile, for the rims to catch the light.
    for (int i = 0; i < 3; ++i) {
        const Vector3 pos(-2.6f + 2.6f * float(i), coinRadius, -6.6f + uni(-0.3f, 0.3f));
        Part(_scene, "Coin", coinMesh, i == 1 ? token : shiny, pos,
             Math::Euler(0, uni(-25, 25), 90) * Math::Euler(0, 0, 0))
            ->tag = "Coin";
    }

    GameObject* fx = _scene.CreateObject("Sparkle");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->burst.count = 28;
    ps->burst.speed = 2.6f;
    ps->burst.lifetime = 0.9f;
    ps->burst.size = 0.16f;
    ps->burst.coneAngle = 70;
    ps->burst.gravity = {0, -5, 0};
    ps->burst.startColor = {1, 0.92f, 0.55f, 1};
    ps->burst.endColor = {1, 0.55f, 0.15f, 0};
    auto* sparkler = _scene.CreateObject("Sparkler")->AddComponent<Sparkler>();
    // The effect is a plain pointer, so the Sparkle object has to live as long as this one; the
    // spots are copied, since tops ends with this function.
    sparkler->effect = ps;
    sparkler->spots = tops;
}
