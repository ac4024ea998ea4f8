// Hostile saves handed to the whole machine. Each input is read as a recipe for the JSON of a
// save (structure-aware, so nearly every input gets past the reader): numbers at and beyond their
// edges (null for NaN, 1e39, the integer limits, unknown enums and indexes), keys given twice,
// unknown keys holding deep nesting, and long arrays of bodies piled at a few points. The text is
// enciphered with the build's pair and left as the save file; the machine then starts from it,
// plays some frames and quits.
//
// Whatever the save held, the start must keep the counters within what play reaches and the
// bodies within the caps, and the save written at the quit must load.
#include "Assets/MachineScene.h"
#include "Assets/Scripts/CoinManager.h"
#include "Assets/Scripts/RestoredBodies.h"
#include "Assets/Scripts/SaveFile.h"
#include "FuzzCheck.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace {
// Writes the JSON text of one hostile save.
class HostileSave {
public:
    explicit HostileSave(FuzzedDataProvider& _in) : in(_in) {}

    std::string Root() {
        out.clear();
        Object([&] {
            Field("lastDateTime", [&] { Date(); });
            Field("coinsData", [&] { Array(4000, [&] { Coin(); }); });
            Field("prizesData", [&] { Array(600, [&] { Prize(); }); });
            Field("prizeCollectionData", [&] { Array(600, [&] { Entry(); }); });
            Field("movingPlatformsData", [&] { Array(4, [&] { Platform(); }); });
            Field("coinsRemaining", [&] { Int(); });
            Field("adsRemaining", [&] { Int(); });
            Field("pinData", [&] {
                Object([&] {
                    Field("rewardPinID", [&] { Int(); });
                    Field("rewardTimer", [&] { Float(); });
                });
            });
            Field("tokens", [&] { Int(); });
            Field("prizeSpawnTimer", [&] { Float(); });
            Field("lvl", [&] { Int(); });
            Field("xp", [&] { Float(); });
            Field("prestige", [&] { Int(); });
            Field("settings", [&] {
                Object([&] {
                    Field("masterVolume", [&] { Float(); });
                    Field("machineColourIndex", [&] { Int(); });
                });
            });
            Field("tutorialLastSkip", [&] { Int(); });
        });
        return out;
    }

private:
    template <class F> void Object(F _fields) {
        out += '{';
        first = true;
        _fields();
        // Now and then a key the record does not have, holding deep nesting.
        if (in.ConsumeIntegralInRange<int>(0, 15) == 0) {
            Comma();
            out += "\"extra\":";
            const int depth = in.ConsumeIntegralInRange<int>(1, 40);
            for (int i = 0; i < depth; ++i)
                out += i % 2 ? "{\"a\":" : "[";
            out += "0";
            for (int i = depth - 1; i >= 0; --i)
                out += i % 2 ? "}" : "]";
        }
        out += '}';
        first = false;
    }
    template <class F> void Field(const char* _key, F _value) {
        // Most fields are written once; some are left out, some given twice.
        const int times = std::array{1, 1, 1, 1, 1, 0, 2}[in.ConsumeIntegralInRange<int>(0, 6)];
        for (int i = 0; i < times; ++i) {
            Comma();
            out += '"';
            out += _key;
            out += "\":";
            _value();
            first = false;
        }
    }
    void Comma() {
        if (!first) out += ',';
        first = false;
    }
    template <class F> void Array(int _most, F _item) {
        out += '[';
        // Often few; sometimes many, and once the recipe runs out the last item is repeated to
        // the end (bodies piled at one point).
        const int count = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(0, 8)
                                           : in.ConsumeIntegralInRange<int>(0, _most);
        std::string last;
        for (int i = 0; i < count; ++i) {
            if (i > 0) out += ',';
            if (in.remaining_bytes() == 0 && !last.empty()) {
                out += last;
                continue;
            }
            const size_t start = out.size();
            _item();
            last = out.substr(start);
        }
        out += ']';
    }
    void Coin() {
        Object([&] {
            Field("coinPos", [&] { Vector(); });
            Field("coinRot", [&] { Rotation(); });
            Field("isToken", [&] { Bool(); });
        });
    }
    void Prize() {
        Object([&] {
            Field("prizeIndex", [&] { Int(); });
            Field("prizePos", [&] { Vector(); });
            Field("prizeRot", [&] { Rotation(); });
            Field("isShiny", [&] { Bool(); });
            Field("prizeType", [&] { Int(); });
        });
    }
    void Entry() {
        Object([&] {
            Field("prizeIndex", [&] { Int(); });
            Field("prizeCount", [&] { Int(); });
            Field("isShiny", [&] { Bool(); });
            Field("prizeType", [&] { Int(); });
        });
    }
    void Platform() {
        Object([&] {
            Field("position", [&] { Vector(); });
            Field("pushingIn", [&] { Bool(); });
            Field("changeDirectionTimer", [&] { Float(); });
        });
    }
    void Vector() {
        Object([&] {
            Field("x", [&] { Float(); });
            Field("y", [&] { Float(); });
            Field("z", [&] { Float(); });
        });
    }
    void Rotation() {
        Object([&] {
            Field("x", [&] { Float(); });
            Field("y", [&] { Float(); });
            Field("z", [&] { Float(); });
            Field("w", [&] { Float(); });
        });
    }
    void Bool() { out += in.ConsumeBool() ? "true" : "false"; }
    void Float() {
        static constexpr const char* edges[] = {"null", "1e39",  "-1e39",        "0",
                                                "-0",   "1e-45", "3.4028235e38", "-3.4028235e38",
                                                "50",   "50.01", "1e308",        "0.5"};
        if (in.ConsumeBool()) {
            out += edges[in.ConsumeIntegralInRange<size_t>(0, std::size(edges) - 1)];
            return;
        }
        // A plain number where the machine has room: inside it, above it, beside it.
        out += std::to_string(in.ConsumeFloatingPointInRange<double>(-60.0, 60.0));
    }
    void Int() {
        static constexpr const char* edges[] = {"2147483647",
                                                "-2147483648",
                                                "9223372036854775807",
                                                "-9223372036854775808",
                                                "18446744073709551615",
                                                "0",
                                                "-1",
                                                "1",
                                                "2",
                                                "3",
                                                "99",
                                                "100",
                                                "366",
                                                "1000000001"};
        if (in.ConsumeBool()) {
            out += edges[in.ConsumeIntegralInRange<size_t>(0, std::size(edges) - 1)];
            return;
        }
        out += std::to_string(in.ConsumeIntegralInRange<int64_t>(-10, 200));
    }
    void Date() {
        static constexpr const char* dates[] = {
            "01/01/0001 00:00:00", "12/23/2026 12:00:00", "12/23/2026 09:00:00", "12/22/2026 23:59:59",
            "06/29/2022 23:59:59", "12/31/9999 23:59:59", "02/30/2026 25:61:61", "",
            "not a date"};
        out += '"';
        out += dates[in.ConsumeIntegralInRange<size_t>(0, std::size(dates) - 1)];
        out += '"';
    }

    FuzzedDataProvider& in;
    std::string out;
    bool first = true;
};

LocalDateTime now{2026, 12, 23, 12, 0, 0};
int64_t realMs = 0;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSilent(true);
    Clock::SetSource([] { return now; });
    RealTime::SetSource([] { return realMs; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
    FuzzedDataProvider in(_data, _size);
    const int frames = in.ConsumeIntegralInRange<int>(1, 60);
    // Every how many frames the player taps over the machine (0: never), so the loaded counters
    // are spent from as well as added to.
    const int tapEvery = in.ConsumeIntegralInRange<int>(0, 8);
    const std::string json = HostileSave(in).Root();

    const std::filesystem::path folder = FuzzCheck::FreshFolder();
    {
        const std::string file = SaveFile::Encrypt(json);
        std::ofstream out(folder / "GameData.json", std::ios::binary);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
    }
    Application::SetPersistentDataPath(folder.string());
    Random::InitState(7);
    InputFeed::Reset();
    {
        auto scene = std::make_unique<Scene>();
        MachineSceneSettings settings;
        settings.starterCoins = 20; // a fresh start (a refused save) is quick too
        BuildMachineScene(*scene, settings);
        scene->Load();
        const CoinManager* coins = CoinManager::Instance();
        FuzzCheck::Expect(coins->coinsRemaining >= 0 && coins->coinsRemaining <= CoinManager::maxCoins,
                          "the bank is outside its range");
        FuzzCheck::Expect(coins->tokens >= 0 && coins->tokens <= CoinManager::maxCoins,
                          "the tokens are outside their range");
        FuzzCheck::Expect(coins->lvl >= 0 && coins->lvl <= CoinManager::maxLevel,
                          "the level is outside its range");
        FuzzCheck::Expect(coins->prestige >= 0 && coins->prestige <= CoinManager::maxPrestige,
                          "the prestige is outside its range");
        FuzzCheck::Expect(coins->currentCoins.size() <= RestoredBodies::maxPerKind + 20 &&
                              coins->currentTokens.size() <= RestoredBodies::maxPerKind,
                          "more bodies than the cap");
        const Vector2 tap(0.5f * static_cast<float>(Screen::Width()),
                          0.4f * static_cast<float>(Screen::Height()));
        for (int i = 0; i < frames; ++i) {
            realMs += 20;
            InputFeed::BeginFrame();
            if (tapEvery > 0 && i % tapEvery == 0) InputFeed::PointerDown(tap);
            if (tapEvery > 0 && i % tapEvery == tapEvery / 2) InputFeed::PointerUp(tap);
            scene->Frame(0.02f);
        }
        scene->Quit();
    }
    const SaveFile::LoadResult saved = SaveFile::Load(folder.string());
    FuzzCheck::Expect(saved.status == SaveFile::LoadStatus::Loaded,
                      "the save the machine wrote does not load");
    return 0;
}
