#pragma once
// DataManager: saving and loading the game. It loads the save file as it is created, handing each
// saved value to the manager that owns it, and writes the whole machine anew whenever the
// application is paused, resumed or closed. It owns no game state itself.
#include "Assets/Scripts/GameData.h"
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MovingPlatform;

class DataManager : public SceneSingleton<DataManager> {
public:
    DataManager() { SetExecutionOrder(-10); } // its callbacks run before every other behaviour's

    /// The pushers whose state is saved; records are matched to them by position in this list.
    std::vector<Ref<MovingPlatform>> movingPlatforms;
    /// The save file's cipher pair: build settings, never printed or logged.
    static const std::string_view& IV;
    static const std::string_view& Key;
    /// The cipher layers of the save file: text to Base64 of its cipher text, and back (none
    /// when the text is not Base64 or does not decipher with this build's pair).
    static std::string Encrypt(std::string_view _text);
    static std::optional<std::string> Decrypted(std::string_view _base64);

    void Awake() override;
    void OnApplicationPause(bool _paused) override;
    void OnApplicationQuit() override;

    /// Loads the save file if the application data folder has one.
    void Load();
    /// Writes the save file (creating the folder). Returns false when it could not be written;
    /// the next pause, resume or quit tries again.
    bool Save();

    /// From now on Save writes nothing: the save on disk was replaced (a progress code) and the
    /// game starts again from it.
    void BlockSaves() { savesBlocked = true; }
    bool SavesBlocked() const { return savesBlocked; }

    /// Saves written so far in this run (for tests and statistics).
    int SaveCount() const { return saveCount; }

private:
    void LoadData(const GameData& _data);
    GameData SaveData() const;
    std::vector<CoinData> GetCoinsData() const;
    std::vector<PrizeData> GetPrizeData() const;
    std::vector<PrizeCollectionData> GetPrizeCollectionData() const;
    std::vector<MovingPlatformData> GetMovingPlatformsData() const;

    int saveCount = 0;
    bool savesBlocked = false;
};
