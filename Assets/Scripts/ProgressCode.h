#pragma once
// ProgressCode: the whole saved game as one line of text that the player carries to another
// device: exactly the Base64 text the save file holds. A code from outside is checked fully
// (size, strict Base64, the cipher, the JSON, the save loader's own checks) before anything is
// replaced; a good one becomes the save file, and the save it replaces is kept aside as
// "GameData.json.replaced" (then ".1", ".2", ...), never overwritten.
#include "Assets/Scripts/GameData.h"

#include <optional>
#include <string>
#include <string_view>

namespace ProgressCode {
inline constexpr std::string_view ReplacedName = "GameData.json.replaced";

/// What a checked code gave: the record, or why it was refused (a sentence for the player).
struct Checked {
    std::optional<GameData> data;
    std::string code; // the code without the blanks and line breaks around it
    std::string problem;
    explicit operator bool() const { return data.has_value(); }
};
Checked Check(std::string_view _code);

/// The code of the save in _folder; none (with _problem set) when there is no usable save.
std::optional<std::string> FromFolder(std::string_view _folder, std::string* _problem = nullptr);

struct Imported {
    bool ok = false;
    std::string message;   // for the player or the command line
    std::string keptAside; // where the replaced save went; empty when there was none
};
/// Makes _code the save in _folder after checking it; a refused code changes nothing.
Imported Import(std::string_view _folder, std::string_view _code);
} // namespace ProgressCode
