#pragma once
// The save file: "<data folder>/GameData.json", holding the Base64 text of the AES-256-CBC
// cipher text of the ASCII bytes of the compact JSON of GameData. A save replaces the file whole
// (a temporary file renamed over it), so a crash at any moment leaves the old save or the new one.
//
// A file that is there but cannot be used (too large, unreadable, not Base64, not deciphered with
// this build's pair, not JSON of GameData) loads nothing, and Load moves it aside at once, to the
// first free name of "GameData.json.unreadable", "GameData.json.unreadable.1", ..., so the next
// save cannot destroy it and no earlier file set aside is replaced.
#include "Assets/Scripts/GameData.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace SaveFile {
inline constexpr std::string_view FileName = "GameData.json";
inline constexpr std::string_view AsideName = "GameData.json.unreadable";
/// Files above this are not read (a save of a thousand coins is about 200 KB).
inline constexpr size_t MaxFileBytes = 4u << 20;

/// The cipher pair of this build (the COINPUSHER_SAVE_KEY and COINPUSHER_SAVE_IV build settings):
/// 32 and 16 ASCII characters. A file reads only with the pair that wrote it. Never print or log them.
extern const std::string_view Key;
extern const std::string_view IV;

/// "<_folder>/GameData.json".
std::string PathIn(std::string_view _folder);

/// Base64 of the cipher text of _text's ASCII bytes; a character outside 7-bit ASCII (each byte
/// of a UTF-8 sequence) becomes "?". Empty only if the cipher library fails.
std::string Encrypt(std::string_view _text);
/// The text that Encrypt was given (with "?" for bytes above 127), or none when _base64 is not
/// strict Base64 or does not decipher with this build's pair.
std::optional<std::string> Decrypted(std::string_view _base64);

enum class LoadStatus {
    NoFile,         // no folder, no file, or an empty file: start as a new game
    Loaded,         // data holds the saved record
    TooLarge,       // above MaxFileBytes
    CannotRead,     // not a plain file, or reading failed
    NotBase64,      //
    CannotDecipher, // a wrong key or IV, or a cut-off file
    NotGameData,    // not JSON, or JSON of another shape
};

struct LoadResult {
    LoadStatus status = LoadStatus::NoFile;
    GameData data;         // the saved record when Loaded; otherwise a record of zeros
    std::string keptAside; // where an unusable file now lies; empty when none was moved
    bool Unreadable() const { return status != LoadStatus::NoFile && status != LoadStatus::Loaded; }
};

/// Reads the save in _folder. Never creates anything; moves an unusable file aside (above). Logs
/// a warning for an unusable file and an error when it cannot be moved aside.
LoadResult Load(std::string_view _folder);

/// Writes _data as the save in _folder, creating the folder first if needed. A failure is logged
/// and returns false; the previous save then stays as it was. A record whose file would be above
/// MaxFileBytes (which Load refuses) is not written either.
bool Save(std::string_view _folder, const GameData& _data);

/// A short description for the log ("not Base64", ...).
const char* Describe(LoadStatus _status);
} // namespace SaveFile
