#pragma once
// The JSON text of the saved records. ToJson writes every field, keys in declaration order,
// compact; FromJson reads it back into an equal record, floats bit for bit.
//
// Reading rules: a missing key leaves its field zero; an unknown key is ignored; a value of the
// wrong JSON type (text for a number, 1 for a boolean, a fraction for a whole number, null but for
// a float) rejects the whole text, as does nesting deeper than MaxDepth. Values are not judged
// here: a count below zero, an index outside a table or a zero rotation reads as written, and the
// owner of the value clamps or skips it. Whole numbers beyond 32 bits saturate.
//
// Floats: each is written as the shortest decimal that reads back to it (0.1, not
// 0.10000000149011612). A float that is not finite cannot be JSON: it is written as null, and
// null in a float field reads as NaN, so one bad value never costs the rest of the file.
#include "Assets/Scripts/GameData.h"

#include <optional>
#include <string>
#include <string_view>

namespace GameDataJson {
/// Deepest nesting of arrays and objects accepted; a save uses 4.
inline constexpr int MaxDepth = 32;

/// Compact JSON of _data (UTF-8; a text field that is not valid UTF-8 has its bad bytes replaced).
std::string ToJson(const GameData& _data);

/// The record in _text, or none when _text is not JSON of the record's shape.
std::optional<GameData> FromJson(std::string_view _text);
} // namespace GameDataJson
