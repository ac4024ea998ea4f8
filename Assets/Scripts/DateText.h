#pragma once
// The text form of the saved date: "MM/dd/yyyy HH:mm:ss", month first, four-digit year, 24-hour
// time with seconds, no time zone. The earliest date writes "01/01/0001 00:00:00".
#include "platform/core/Clock.h"

#include <optional>
#include <string>
#include <string_view>

namespace DateText {
std::string Format(const LocalDateTime& _date);
/// The date written by Format, or none for text that is not such a date.
std::optional<LocalDateTime> Parse(std::string_view _text);
} // namespace DateText
