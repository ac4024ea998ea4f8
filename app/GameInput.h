#pragma once
// GameInput: the app's input routing. A touch goes to the HUD first; a touch that begins on a HUD
// control stays the HUD's until it ends, and only the others reach the game's input, so no coin
// drops under a button. Keys always reach the game.
#include "app/EventSink.h"

class UiEventSystem;

class GameInput final : public EventSink {
public:
    void BeginFrame() override;
    void PointerDown(Vector2 _screenPoint) override;
    void PointerMove(Vector2 _screenPoint) override;
    void PointerUp(Vector2 _screenPoint) override;
    void KeyDown(Key _key) override;

private:
    /// The current scene's HUD router, made with the scene's first touch.
    static UiEventSystem& Hud();
};
