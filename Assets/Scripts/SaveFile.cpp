/*
 * Turns game records into save text and back, and keeps that text in a file. Save runs the record
 * through JSON, cipher and Base64 to an atomic write; Load takes the same steps backwards and
 * passes a file it cannot use to Unusable, which moves it aside. Encrypt and Decrypted do the text
 * steps without touching a file. They share one key and IV, turned into bytes at compile time, so
 * a pair that is missing or of the wrong length stops the build.
 */
#include "Assets/Scripts/SaveFile.h"

#include "Assets/Scripts/GameDataJson.h"
#include "platform/core/Log.h"
#include "platform/storage/Cipher.h"
#include "platform/storage/FileStore.h"

#include <array>
#include <cstdint>

#if !defined(COINPUSHER_SAVE_KEY) || !defined(COINPUSHER_SAVE_IV)
#error "the save file's cipher pair comes from the build settings COINPUSHER_SAVE_KEY and COINPUSHER_SAVE_IV"
#endif

namespace {
// Arrays rather than pointers, so that sizeof below yields the text's length plus its terminating
// zero.
constexpr char keyText[] = COINPUSHER_SAVE_KEY;
constexpr char ivText[] = COINPUSHER_SAVE_IV;

constexpr bool IsAscii(std::string_view _text) {
    // The cast matters where char is signed: byte 200 would read as -56 there and pass the
    // comparison.
    for (const char c : _text)
        if (static_cast<unsigned char>(c) > 127) return false;
    return true;
}
// 32 characters and the terminator make 33. AES-256 takes a key of 32 bytes, and CBC an IV of one
// 16-byte block.
static_assert(sizeof(keyText) == 32 + 1 && IsAscii(keyText),
              "COINPUSHER_SAVE_KEY must be 32 ASCII characters");
static_assert(sizeof(ivText) == 16 + 1 && IsAscii(ivText), "COINPUSHER_SAVE_IV must be 16 ASCII characters");

// N cannot be deduced from an array of N + 1, so callers name it, as in AsciiBytes<32>. The loop
// stops before the terminator, which must not become part of the key.
template <size_t N> constexpr std::array<uint8_t, N> AsciiBytes(const char (&_text)[N + 1]) {
    std::array<uint8_t, N> bytes{};
    for (size_t i = 0; i < N; ++i)
        bytes[i] = static_cast<uint8_t>(_text[i]);
    return bytes;
}
constexpr std::array<uint8_t, 32> keyBytes = AsciiBytes<32>(keyText);
constexpr std::array<uint8_t, 16> ivBytes = AsciiBytes<16>(ivText);

constexpr uint8_t AsciiByte(char _c) {
    const auto b = static_cast<unsigned char>(_c);
    return b > 127 ? '?' : b;
}

// Sets _failure only when it returns none, so the caller can tell bad Base64 from a failed
// decipher. Success says nothing about the content; Load leaves that to the JSON step.
std::optional<Cipher::Bytes> Decipher(std::string_view _base64, SaveFile::LoadStatus& _failure) {
    const std::optional<Cipher::Bytes> cipher = Cipher::Base64Decode(_base64);
    if (!cipher) {
        _failure = SaveFile::LoadStatus::NotBase64;
        return std::nullopt;
    }
    std::optional<Cipher::Bytes> plain = Cipher::AesCbcDecrypt(*cipher, keyBytes, ivBytes);
    if (!plain) _failure = SaveFile::LoadStatus::CannotDecipher;
    return plain;
}

std::string AsciiText(const Cipher::Bytes& _bytes) {
    std::string text(_bytes.size(), '\0');
    for (size_t i = 0; i < _bytes.size(); ++i)
        text[i] = static_cast<char>(AsciiByte(static_cast<char>(_bytes[i])));
    return text;
}

// Keeps an unusable file's bytes under another name before any save can replace them.
SaveFile::LoadResult Unusable(SaveFile::LoadStatus _status, const std::string& _folder,
                              const std::string& _path, const std::string& _detail = {}) {
    // data keeps its default value, and the status is reported whether or not the move below
    // works.
    SaveFile::LoadResult result;
    result.status = _status;
    const std::string what = "save file " + _path + " " + SaveFile::Describe(_status) +
                             (_detail.empty() ? "" : " (" + _detail + ")") + ": nothing loaded, ";
    std::string reason;
    // If the move fails, keptAside stays empty and the error log gives the reason.
    if (auto aside = FileStore::MoveAside(_path, _folder + "/" + std::string(SaveFile::AsideName), &reason)) {
        result.keptAside = *aside;
        Log::Warning(what + "kept as " + result.keptAside);
    } else {
        Log::Error(what + "and " + reason);
    }
    return result;
}
} // namespace

// constinit guarantees initialization at compile time, so static initializers elsewhere can
// already read the pair. The explicit length leaves the terminator out.
constinit const std::string_view SaveFile::Key{keyText, 32};
constinit const std::string_view SaveFile::IV{ivText, 16};

std::string SaveFile::PathIn(std::string_view _folder) {
    return std::string(_folder) + "/" + std::string(FileName);
}

std::string SaveFile::Encrypt(std::string_view _text) {
    Cipher::Bytes ascii(_text.size());
    for (size_t i = 0; i < _text.size(); ++i)
        ascii[i] = AsciiByte(_text[i]);
    const std::optional<Cipher::Bytes> cipher = Cipher::AesCbcEncrypt(ascii, keyBytes, ivBytes);
    // An empty string is the failure signal that Save tests for.
    return cipher ? Cipher::Base64Encode(*cipher) : std::string();
}

std::optional<std::string> SaveFile::Decrypted(std::string_view _base64) {
    // The reason is dropped here; Load calls Decipher itself because it has to report it.
    LoadStatus failure{};
    const std::optional<Cipher::Bytes> plain = Decipher(_base64, failure);
    if (!plain) return std::nullopt;
    return AsciiText(*plain);
}

SaveFile::LoadResult SaveFile::Load(std::string_view _folder) {
    const std::string folder(_folder);
    // The default result means NoFile. Without a folder there is nothing to read or to move aside.
    if (!FileStore::FolderExists(folder)) return {};
    const std::string path = PathIn(_folder);
    FileStore::ReadResult read = FileStore::ReadWholeFile(path, MaxFileBytes);
    switch (read.status) {
    case FileStore::ReadStatus::Missing:
        return {};
    case FileStore::ReadStatus::TooLarge:
        return Unusable(LoadStatus::TooLarge, folder, path, read.reason);
    case FileStore::ReadStatus::Unreadable:
        return Unusable(LoadStatus::CannotRead, folder, path, read.reason);
    case FileStore::ReadStatus::Read:
        break;
    }
    // An empty file counts as a new game and stays where it is, unlike the unusable ones.
    if (read.text.empty()) return {};

    // Only a starting value: Decipher replaces it on each of its failures.
    LoadStatus failure = LoadStatus::NotGameData;
    const std::optional<Cipher::Bytes> plain = Decipher(read.text, failure);
    if (!plain) return Unusable(failure, folder, path);
    // Text that deciphered but does not parse as a record is caught here and set aside like the
    // other failures.
    std::optional<GameData> data = GameDataJson::FromJson(AsciiText(*plain));
    if (!data) return Unusable(LoadStatus::NotGameData, folder, path);
    LoadResult result;
    result.status = LoadStatus::Loaded;
    result.data = std::move(*data);
    return result;
}

// The record is enciphered and measured before the write, so a failure in those steps leaves the
// previous file untouched.
bool SaveFile::Save(std::string_view _folder, const GameData& _data) {
    const std::string folder(_folder);
    if (const FileStore::Outcome made = FileStore::EnsureFolder(folder); !made) {
        Log::Error("save failed: " + made.reason);
        return false;
    }
    // The size limit applies to this Base64 text, which is a third longer than the cipher text:
    // 3,145,728 cipher bytes become 4,194,304 characters, exactly the most that is accepted.
    const std::string text = Encrypt(GameDataJson::ToJson(_data));
    if (text.empty()) {
        Log::Error("save failed: the cipher library refused the record");
        return false;
    }
    // A file the next start would refuse is worse than the last save: keep that one.
    if (text.size() > MaxFileBytes) {
        Log::Error("save failed: the record takes " + std::to_string(text.size()) + " bytes, above the " +
                   std::to_string(MaxFileBytes) + " a save may hold; the last save is kept");
        return false;
    }
    if (const FileStore::Outcome written = FileStore::WriteFileAtomically(PathIn(_folder), text); !written) {
        Log::Error("save failed: " + written.reason);
        return false;
    }
    return true;
}

// Each phrase continues the log line that Unusable starts with "save file" and the path, so a new
// one must read on from there.
const char* SaveFile::Describe(LoadStatus _status) {
    switch (_status) {
    case LoadStatus::NoFile:
        return "is missing";
    case LoadStatus::Loaded:
        return "loaded";
    case LoadStatus::TooLarge:
        return "is too large";
    case LoadStatus::CannotRead:
        return "cannot be read";
    case LoadStatus::NotBase64:
        return "is not Base64";
    case LoadStatus::CannotDecipher:
        return "cannot be deciphered";
    case LoadStatus::NotGameData:
        return "is not a saved game";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}
