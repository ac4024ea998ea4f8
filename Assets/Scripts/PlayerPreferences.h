#pragma once
// PlayerPreferences: the settings that are not part of the saved record (whose format stays as it
// is): reduced motion and vibration. They live in "Preferences.json" beside the save, plain JSON
// written atomically whenever one changes; a damaged file is kept aside as
// "Preferences.json.unreadable" and the defaults apply. The manager also gives the short buzz of
// a catch, at most one per buzzGap seconds, where the device can buzz and the player wants it.
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CoinCatcher;

struct PreferencesRecord {
    /// Camera glides become cuts; punches and slides are left out.
    bool reduceMotion = false;
    /// A short buzz when the catcher pays.
    bool vibration = true;
    bool operator==(const PreferencesRecord&) const = default;
};

namespace PreferencesFile {
inline constexpr std::string_view FileName = "Preferences.json";
inline constexpr std::string_view AsideName = "Preferences.json.unreadable";
std::string ToJson(const PreferencesRecord& _record);
std::optional<PreferencesRecord> FromJson(std::string_view _json);
PreferencesRecord Load(std::string_view _folder);
bool Save(std::string_view _folder, const PreferencesRecord& _record);
} // namespace PreferencesFile

class PlayerPreferences : public SceneSingleton<PlayerPreferences> {
public:
    PreferencesRecord record;
    /// Seconds of game time between two buzzes at most; the buzz's length in milliseconds.
    float buzzGap = 0.25f;
    int buzzMilliseconds = 30;

    void Awake() override;
    /// Buzzes when a paying catcher paid something this frame.
    void Update() override;

    void SetReduceMotion(bool _on);
    void SetVibration(bool _on);
    void Reload();

    /// Whether motion is reduced (false without the manager).
    static bool ReduceMotion();
    /// _seconds, or 0 (a cut) when motion is reduced: for camera glides.
    static float GlideTime(float _seconds);

    int Buzzes() const { return buzzes; }

private:
    void Write();
    std::vector<Ref<CoinCatcher>> catchers;
    int lastPaid = -1;
    float lastBuzz = -1000;
    int buzzes = 0;
};
