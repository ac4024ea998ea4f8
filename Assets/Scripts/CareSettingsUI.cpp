/*
 * Carries a saved game out and in through the clipboard, and shows two preference switches. A
 * paste goes through a polled read, a check in OfferCode and a confirmation before ConfirmReplace
 * imports it. pendingCode ties these steps together: only a code that passed the check fills it,
 * and while it is empty a confirmation does nothing.
 */
#include "Assets/Scripts/CareSettingsUI.h"

#include "Assets/Scripts/DataManager.h"
#include "Assets/Scripts/LifetimeStats.h"
#include "Assets/Scripts/PlayerPreferences.h"
#include "Assets/Scripts/ProgressCode.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/Clipboard.h"
#include "platform/ui/Text.h"

void CareSettingsUI::OnEnable() {
    // Enabling the panel drops a read or an offer left from last time, so no old code can be
    // confirmed.
    pendingCode.clear();
    reading = false;
    if (confirmRow) confirmRow->SetActive(false);
    Say("Move your game to another device with a progress code.");
    ShowSwitches();
}

void CareSettingsUI::Update() {
    if (!reading) return;
    if (std::optional<std::string> text = Clipboard::PollRead()) {
        // Cleared before the offer, so that polling stops and one answer is handled once.
        reading = false;
        OfferCode(*text);
    }
}

void CareSettingsUI::Say(const std::string& _text) {
    if (message) message->text = _text;
}

void CareSettingsUI::ShowSwitches() {
    const PlayerPreferences* prefs = PlayerPreferences::Instance();
    if (!prefs) return;
    if (reduceMotionState) reduceMotionState->text = prefs->record.reduceMotion ? "ON" : "OFF";
    if (vibrationState) vibrationState->text = prefs->record.vibration ? "ON" : "OFF";
}

void CareSettingsUI::CopyCode() {
    // The code is the save as it stands now.
    DataManager::Instance()->Save();
    std::string problem;
    const auto code = ProgressCode::FromFolder(Application::PersistentDataPath(), &problem);
    if (!code) {
        Say(problem);
        return;
    }
    if (!Clipboard::SetText(*code)) {
        Say("The clipboard cannot take the code on this device.");
        return;
    }
    ++exports;
    Say("Progress code copied. Paste it into the game on your other device.");
}

void CareSettingsUI::PasteCode() {
    // An earlier offer is withdrawn first: the row must not confirm an old code while a new read
    // is under way.
    pendingCode.clear();
    if (confirmRow) confirmRow->SetActive(false);
    Say("Reading the clipboard...");
    reading = true;
    Clipboard::BeginRead();
    Update(); // the desktop's clipboard answers at once
}

void CareSettingsUI::OfferCode(const std::string& _code) {
    const ProgressCode::Checked checked = ProgressCode::Check(_code);
    if (!checked) {
        ++refusals;
        pendingCode.clear();
        if (confirmRow) confirmRow->SetActive(false);
        Say(checked.problem + " Your game was not changed.");
        return;
    }
    pendingCode = checked.code;
    const GameData& d = *checked.data;
    Say("Level " + std::to_string(d.lvl) + ", " + std::to_string(d.coinsRemaining) +
        " coins. Replace this game with it?");
    if (confirmRow) confirmRow->SetActive(true);
}

void CareSettingsUI::ConfirmReplace() {
    if (pendingCode.empty()) return;
    // Nothing of this run may be written over the new save: the statistics first, then the code.
    if (LifetimeStats* stats = LifetimeStats::Instance()) stats->Save();
    const ProgressCode::Imported imported =
        ProgressCode::Import(Application::PersistentDataPath(), pendingCode);
    // Emptied whether or not the import worked, so a second press does nothing and a retry needs a
    // new offer.
    pendingCode.clear();
    if (confirmRow) confirmRow->SetActive(false);
    Say(imported.message);
    if (!imported.ok) return;
    ++imports;
    // The save in the folder is now the imported one, and a save of the running game before the
    // restart would overwrite it. A failed import has returned above, so saving goes on as before.
    DataManager::Instance()->BlockSaves();
    Application::RequestRestart();
}

void CareSettingsUI::CancelReplace() {
    pendingCode.clear();
    if (confirmRow) confirmRow->SetActive(false);
    Say("Nothing was changed.");
}

void CareSettingsUI::ToggleReduceMotion() {
    if (PlayerPreferences* prefs = PlayerPreferences::Instance())
        prefs->SetReduceMotion(!prefs->record.reduceMotion);
    // The words are read back from the record rather than flipped here, so they follow the stored
    // preference.
    ShowSwitches();
}

void CareSettingsUI::ToggleVibration() {
    if (PlayerPreferences* prefs = PlayerPreferences::Instance())
        prefs->SetVibration(!prefs->record.vibration);
    ShowSwitches();
}
