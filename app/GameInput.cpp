/*
 * Offers each pointer event to the current scene's HUD and passes to InputFeed only what it
 * declines; keys go straight there.
 */
#include "app/GameInput.h"

#include "platform/core/Scene.h"
#include "platform/ui/UiEventSystem.h"

UiEventSystem& GameInput::Hud() {
    Scene& scene = Scene::Current();
    // Looked up on each call, so a new scene gets its own router.
    if (auto* hud = scene.GetSystem<UiEventSystem>()) return *hud;
    return *scene.AddSystem<UiEventSystem>(scene);
}

void GameInput::BeginFrame() {
    InputFeed::BeginFrame();
}

void GameInput::PointerDown(Vector2 _p) {
    if (!Hud().PointerDown(_p)) InputFeed::PointerDown(_p);
}

void GameInput::PointerMove(Vector2 _p) {
    if (!Hud().PointerMove(_p)) InputFeed::PointerMove(_p);
}

void GameInput::PointerUp(Vector2 _p) {
    if (!Hud().PointerUp(_p)) InputFeed::PointerUp(_p);
}

void GameInput::KeyDown(Key _key) {
    InputFeed::KeyDown(_key);
}
