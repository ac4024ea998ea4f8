// The whole file path: Base64, the cipher, the ASCII layer and the JSON. The first byte of an
// input chooses what lands in the file: the bytes as they are, or the rest enciphered with the
// build's pair (whole, cut short, or with one byte changed), so every layer is reached.
//
// A file is either loaded, and then saves and loads back to the same record (its texts in ASCII),
// or kept aside byte for byte under another name, leaving no save behind.
#include "Assets/Scripts/GameDataJson.h"
#include "Assets/Scripts/SaveFile.h"
#include "FuzzCheck.h"
#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {
std::string FileBytes(const uint8_t* _data, size_t _size) {
    if (_size == 0) return {};
    const std::string rest(reinterpret_cast<const char*>(_data + 1), _size - 1);
    const uint8_t mode = _data[0] % 4;
    if (mode == 0) return rest;
    // The last byte of the rest steers the damage; the text before it is enciphered.
    const uint8_t steer = rest.empty() ? 0 : static_cast<uint8_t>(rest.back());
    std::string file = SaveFile::Encrypt(rest.empty() ? rest : rest.substr(0, rest.size() - 1));
    if (mode == 2) file.resize(file.size() * steer / 256); // cut short
    if (mode == 3 && !file.empty()) file[steer % file.size()] ^= static_cast<char>(1 + steer % 127);
    return file;
}

// The file holds ASCII only: each byte of a character beyond it (only ever inside a text) is
// written as "?".
std::string AsAscii(std::string _json) {
    for (char& c : _json)
        if (static_cast<unsigned char>(c) > 127) c = '?';
    return _json;
}

std::string Read(const std::filesystem::path& _path) {
    std::ifstream in(_path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSilent(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
    const std::filesystem::path folder = FuzzCheck::FreshFolder();
    const std::string file = FileBytes(_data, _size);
    {
        std::ofstream out(folder / "GameData.json", std::ios::binary);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
    }
    const SaveFile::LoadResult result = SaveFile::Load(folder.string());
    if (file.empty()) {
        FuzzCheck::Expect(result.status == SaveFile::LoadStatus::NoFile, "an empty file is not a new game");
        return 0;
    }
    if (result.Unreadable()) {
        FuzzCheck::Expect(!result.keptAside.empty(), "an unreadable file was not kept aside");
        FuzzCheck::Expect(Read(result.keptAside) == file, "the file kept aside is not the file");
        FuzzCheck::Expect(!std::filesystem::exists(folder / "GameData.json"), "an unreadable file stayed");
        return 0;
    }
    FuzzCheck::Expect(result.status == SaveFile::LoadStatus::Loaded, "a file neither loaded nor refused");
    FuzzCheck::Expect(result.keptAside.empty(), "a loaded file was moved");
    const std::string json = GameDataJson::ToJson(result.data);
    if (!SaveFile::Save(folder.string(), result.data)) {
        // Only a record too large for the reader is refused; the file read stays.
        FuzzCheck::Expect(Read(folder / "GameData.json") == file, "a refused save changed the file");
        return 0;
    }
    const SaveFile::LoadResult again = SaveFile::Load(folder.string());
    FuzzCheck::Expect(again.status == SaveFile::LoadStatus::Loaded, "a save the game wrote does not load");
    FuzzCheck::Expect(GameDataJson::ToJson(again.data) == AsAscii(json), "a saved record loads as another");
    return 0;
}
