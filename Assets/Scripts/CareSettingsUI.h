#pragma once
// CareSettingsUI: the settings sub-panel's progress code and comfort controls. "Copy progress
// code" saves the game and puts its code on the clipboard; "Paste progress code" reads the
// clipboard, refuses a code that is no save with a message (the game untouched), and asks once
// for confirmation before a good one replaces the game (which then starts again from it).
// "Reduce motion" and "Vibration" switch the preferences of PlayerPreferences.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>

class Text;

class CareSettingsUI : public Behaviour {
public:
    /// The message line under the buttons (scene).
    Ref<Text> message;
    /// The confirmation row: "Replace my game" and "Cancel" (scene), hidden until a good code.
    Ref<GameObject> confirmRow;
    /// The switches' state words (scene).
    Ref<Text> reduceMotionState;
    Ref<Text> vibrationState;

    void OnEnable() override;
    /// Waits for a clipboard read that is under way (the browser's is asynchronous).
    void Update() override;

    void CopyCode();
    void PasteCode();
    /// A code pasted from anywhere (the clipboard's text, or a test's).
    void OfferCode(const std::string& _code);
    void ConfirmReplace();
    void CancelReplace();
    void ToggleReduceMotion();
    void ToggleVibration();

    int Exports() const { return exports; }
    int Imports() const { return imports; }
    int Refusals() const { return refusals; }
    bool AwaitingConfirmation() const { return !pendingCode.empty(); }

private:
    void Say(const std::string& _text);
    void ShowSwitches();
    bool reading = false;
    std::string pendingCode;
    int exports = 0, imports = 0, refusals = 0;
};
