#pragma once
// The local clock and calendar, and a real-time millisecond source. Both can be replaced by
// tests, so day changes and stopwatches are driven exactly.
#include <cstdint>
#include <functional>

/// A local date and time on the proleptic Gregorian calendar, to the second.
struct LocalDateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    auto operator<=>(const LocalDateTime&) const = default;
    /// 1 to 366.
    int DayOfYear() const;
    /// The same calendar date, whatever the time of day.
    bool SameDate(const LocalDateTime& _o) const {
        return year == _o.year && month == _o.month && day == _o.day;
    }
    /// Days since 1 January of year 1 (that day is 0).
    int64_t DayNumber() const;
    bool IsValid() const;
    /// 1 January of year 1, 00:00:00: the earliest date.
    static LocalDateTime MinValue() { return {}; }
};

struct Clock {
    /// The local date and time now.
    static LocalDateTime Now();
    /// Replaces the local clock; none restores the device's clock.
    static void SetSource(std::function<LocalDateTime()> _source);
};

/// Milliseconds of real time from an arbitrary start, never going back.
struct RealTime {
    static int64_t Milliseconds();
    /// Replaces the source; none restores the steady clock.
    static void SetSource(std::function<int64_t()> _source);
};
