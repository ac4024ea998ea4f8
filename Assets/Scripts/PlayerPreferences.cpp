/*
 * Keeps two switches in a small JSON file and turns catcher payouts into vibration. Awake loads
 * the record; each setter changes it in memory first and then writes the whole file. Update
 * compares the catchers' summed paid counts with the previous frame's and buzzes on a rise.
 */
#include "Assets/Scripts/PlayerPreferences.h"

#include "Assets/Scripts/CoinCatcher.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Haptics.h"
#include "platform/storage/FileStore.h"

#include <nlohmann/json.hpp>

namespace {
constexpr size_t maxFileBytes = 4096;
std::string PathIn(std::string_view _folder) {
    return std::string(_folder) + "/" + std::string(PreferencesFile::FileName);
}
} // namespace

std::string PreferencesFile::ToJson(const PreferencesRecord& _r) {
    return nlohmann::json{{"reduceMotion", _r.reduceMotion}, {"vibration", _r.vibration}}.dump();
}

std::optional<PreferencesRecord> PreferencesFile::FromJson(std::string_view _json) {
    // With exceptions off, malformed text comes back as a discarded value, which the next line
    // turns into none.
    const nlohmann::json j = nlohmann::json::parse(_json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    PreferencesRecord r;
    for (auto [key, field] :
         {std::pair{"reduceMotion", &r.reduceMotion}, std::pair{"vibration", &r.vibration}}) {
        const auto it = j.find(key);
        // A missing key keeps its default, so {"vibration": false} loads with reduceMotion false;
        // a value that is not a boolean rejects the whole text.
        if (it == j.end()) continue;
        if (!it->is_boolean()) return std::nullopt;
        *field = it->get<bool>();
    }
    return r;
}

PreferencesRecord PreferencesFile::Load(std::string_view _folder) {
    const std::string path = PathIn(_folder);
    const FileStore::ReadResult read = FileStore::ReadWholeFile(path, maxFileBytes);
    // No file means plain defaults without a log line; any other failed read falls through to the
    // move aside, as does text that FromJson rejects.
    if (read.status == FileStore::ReadStatus::Missing) return {};
    if (read.status == FileStore::ReadStatus::Read)
        if (auto r = FromJson(read.text)) return *r;
    std::string reason;
    if (auto aside = FileStore::MoveAside(path, std::string(_folder) + "/" + std::string(AsideName), &reason))
        Log::Warning("preferences file " + path + " is damaged: kept as " + *aside + ", defaults apply");
    else
        Log::Error("preferences file " + path + " is damaged and " + reason);
    return {};
}

bool PreferencesFile::Save(std::string_view _folder, const PreferencesRecord& _record) {
    const std::string folder(_folder);
    if (!FileStore::EnsureFolder(folder)) return false;
    if (const FileStore::Outcome w = FileStore::WriteFileAtomically(PathIn(_folder), ToJson(_record)); !w) {
        Log::Error("preferences not saved: " + w.reason);
        return false;
    }
    return true;
}

void PlayerPreferences::Awake() {
    SceneSingleton::Awake();
    Reload();
}

void PlayerPreferences::Reload() {
    record = PreferencesFile::Load(Application::PersistentDataPath());
}

void PlayerPreferences::Write() {
    PreferencesFile::Save(Application::PersistentDataPath(), record);
}

void PlayerPreferences::SetReduceMotion(bool _on) {
    record.reduceMotion = _on;
    Write();
}
void PlayerPreferences::SetVibration(bool _on) {
    record.vibration = _on;
    Write();
    if (_on) Haptics::Buzz(buzzMilliseconds); // a taste of it
}

void PlayerPreferences::Update() {
    // lastPaid is -1 until the first Update stores a sum, so the search for catchers is not
    // repeated every frame.
    if (lastPaid < 0) {
        for (CoinCatcher* c : FindObjectsOfType<CoinCatcher>())
            if (!c->isCoinKiller) catchers.emplace_back(c);
    }
    int paid = 0;
    for (const auto& c : catchers)
        if (c) paid += c->PaidCount();
    // The first frame only sets the baseline; after that a rise from 12 to 15 is one catch, not
    // three.
    const bool caught = lastPaid >= 0 && paid > lastPaid;
    // Stored before the early returns, so coins paid while vibration is off or inside the gap do
    // not buzz later.
    lastPaid = paid;
    if (!caught || !record.vibration) return;
    const float now = Time::SinceStart();
    // With a gap of 0.25, a buzz at 10.0 swallows a catch at 10.2 but lets one at 10.3 through.
    if (now - lastBuzz < buzzGap) return;
    lastBuzz = now;
    ++buzzes;
    Haptics::Buzz(buzzMilliseconds);
}

bool PlayerPreferences::ReduceMotion() {
    const PlayerPreferences* p = Instance();
    return p && p->record.reduceMotion;
}

float PlayerPreferences::GlideTime(float _seconds) {
    return ReduceMotion() ? 0.f : _seconds;
}
