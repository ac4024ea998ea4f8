/*
 * Builds the inactive objects that coins and tokens are cloned from, and the materials they wear.
 * MakeCoinLook comes first, since its result is passed to the Make functions, which pick their
 * material from it. Coin and token share one body, set up in MakeBody, and differ by material and
 * marker component; the tower piece is assembled separately because it has no rigid body. All of
 * them use one cached mesh and the same friction and bounce.
 */
#include "Assets/Templates.h"

#include "Assets/Scripts/Coin.h"
#include "Assets/Scripts/PlayAudioOnColision.h"
#include "Assets/Scripts/Tags.h"
#include "Assets/Scripts/Token.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace {
// Held in the drop slot with a face towards the player; the coin mesh lies flat, so stand it up.
const Quaternion heldRotation = Math::Euler(90, 0, 0);

constexpr Color goldColor{1.0f, 0.77f, 0.3f};
constexpr Color goldShinyColor{1.0f, 0.82f, 0.4f};
constexpr Color faceTint{0.93f, 0.86f, 0.72f};
constexpr Color silverColor{0.92f, 0.93f, 0.98f};
constexpr Color inlayColor{0.85f, 0.18f, 0.32f};
constexpr float faceRelief = 0.02f;
constexpr float coinFriction = 0.35f, coinBounce = 0.05f;
constexpr float coinDrag = 0.05f, coinAngularDrag = 0.3f;
// A body clinks the first time it parts from another this fast (units per second): a coin
// bouncing off a pin or the glass, not one nudged along the pile.
constexpr float clinkSpeed = 3;

// The cache holds the mesh weakly: those who hold the returned pointer own it. Once the last of
// them is gone the mesh is freed, and the next call builds it anew.
std::shared_ptr<Mesh> CoinMesh() {
    static std::weak_ptr<Mesh> shared;
    if (auto m = shared.lock()) return m;
    auto m = Mesh::Coin(Templates::coinRadius, Templates::coinThickness);
    shared = m;
    return m;
}

GameObject* MakeBody(Scene& _scene, const char* _name, const std::shared_ptr<Material>& _material) {
    GameObject* go = _scene.CreateObject(_name);
    go->tag = Tags::coin;
    go->transform->SetRotation(heldRotation);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->mesh = CoinMesh();
    renderer->SetMaterial(_material);
    auto* collider = go->AddComponent<CylinderCollider>();
    collider->radius = Templates::coinRadius;
    collider->height = Templates::coinThickness;
    collider->material = {coinFriction, coinBounce};
    auto* body = go->AddComponent<Rigidbody>();
    body->mass = Templates::coinMass;
    body->drag = coinDrag;
    body->angularDrag = coinAngularDrag;
    go->AddComponent<PlayAudioOnColision>()->magnitude = clinkSpeed;
    // Switched off before it is returned, so MakeCoin and MakeToken add their own component to an
    // object that is already inactive.
    go->SetActive(false);
    return go;
}
} // namespace

CoinLook Templates::MakeCoinLook() {
    CoinLook look;
    CoinFaceSettings face;
    face.design = CoinFaceDesign::Star;
    face.tint = faceTint;
    auto goldFace = Texture::CoinFace(face);
    look.gold = Material::Make("Coin Gold", goldColor, 1.0f, 0.78f);
    look.gold->texture = goldFace;
    look.gold->bumpiness = faceRelief;
    // Copied only after the texture and relief are set, so both golds share one face picture; the
    // changes below touch the copy alone.
    look.goldShiny = std::make_shared<Material>(*look.gold);
    look.goldShiny->name = "Coin Gold Shiny";
    look.goldShiny->color = goldShinyColor;
    look.goldShiny->smoothness = 0.9f;
    CoinFaceSettings inlay;
    inlay.design = CoinFaceDesign::Inlay;
    inlay.tint = inlayColor;
    look.token = Material::Make("Token", silverColor, 1.0f, 0.8f);
    look.token->texture = Texture::CoinFace(inlay);
    look.token->bumpiness = faceRelief;
    return look;
}

GameObject* Templates::MakeCoin(Scene& _scene, const CoinLook& _look) {
    GameObject* go = MakeBody(_scene, "Coin", _look.gold);
    go->AddComponent<Coin>()->shinyMat = _look.goldShiny;
    return go;
}

GameObject* Templates::MakeToken(Scene& _scene, const CoinLook& _look) {
    GameObject* go = MakeBody(_scene, "Token", _look.token);
    go->AddComponent<Token>();
    return go;
}

// Matches MakeCoin's result in tag, mesh, collider and Coin component, but has no Rigidbody, no
// clink component and no held rotation.
GameObject* Templates::MakeCoinPiece(Scene& _scene, const CoinLook& _look) {
    GameObject* go = _scene.CreateObject("Coin");
    go->tag = Tags::coin;
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->mesh = CoinMesh();
    renderer->SetMaterial(_look.gold);
    auto* collider = go->AddComponent<CylinderCollider>();
    collider->radius = Templates::coinRadius;
    collider->height = Templates::coinThickness;
    collider->material = {coinFriction, coinBounce};
    go->AddComponent<Coin>()->shinyMat = _look.goldShiny;
    go->SetActive(false);
    return go;
}

// Hands out the constants MakeBody uses, in the field order of CoinBodyFeel. Mass is not among
// them; that is coinMass.
Templates::CoinBodyFeel Templates::CoinFeel() {
    return {coinFriction, coinBounce, coinDrag, coinAngularDrag};
}
