/*
 * Turns a LocalDateTime into fixed-width text and back, using the date library for the calendar
 * work and a strict shape check to refuse text that Format would not write.
 */
#include "Assets/Scripts/DateText.h"

#include <date/date.h>

#include <chrono>
#include <sstream>

std::string DateText::Format(const LocalDateTime& _d) {
    using namespace std::chrono;
    const date::local_seconds t = date::local_days{date::year{_d.year} / _d.month / _d.day} + hours{_d.hour} +
                                  minutes{_d.minute} + seconds{_d.second};
    return date::format("%m/%d/%Y %H:%M:%S", t);
}

std::optional<LocalDateTime> DateText::Parse(std::string_view _text) {
    // Exactly "dd/dd/dddd dd:dd:dd": the parser alone would accept shorter fields and trailing text.
    static constexpr std::string_view shape = "00/00/0000 00:00:00";
    if (_text.size() != shape.size()) return std::nullopt;
    for (size_t i = 0; i < shape.size(); ++i) {
        const bool digit = _text[i] >= '0' && _text[i] <= '9';
        // A '0' in the shape stands for any digit; every other character must match exactly.
        if (shape[i] == '0' ? !digit : _text[i] != shape[i]) return std::nullopt;
    }
    std::istringstream in{std::string(_text)};
    date::local_seconds t{};
    in >> date::parse("%m/%d/%Y %H:%M:%S", t);
    // Text of the right shape can still name an impossible date, such as month 13, and fails here.
    if (in.fail()) return std::nullopt;
    // Splits the time into whole days and the rest of the day: "03/05/2024 14:07:09" gives 5 March
    // 2024 and 50829 seconds, which hh_mm_ss breaks into 14, 7 and 9.
    const auto days = date::floor<date::days>(t);
    const date::year_month_day ymd{days};
    const date::hh_mm_ss<std::chrono::seconds> tod{t - days};
    LocalDateTime d{static_cast<int>(ymd.year()),
                    static_cast<int>(static_cast<unsigned>(ymd.month())),
                    static_cast<int>(static_cast<unsigned>(ymd.day())),
                    static_cast<int>(tod.hours().count()),
                    static_cast<int>(tod.minutes().count()),
                    static_cast<int>(tod.seconds().count())};
    if (!d.IsValid()) return std::nullopt;
    return d;
}
