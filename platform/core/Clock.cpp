/*
 * Supplies calendar time and elapsed milliseconds, asking a replacement source first when one is
 * set. The day counts are built on the month lengths and do not check the date themselves, so
 * IsValid belongs before them for dates of unknown origin.
 */
#include "platform/core/Clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {
std::function<LocalDateTime()> clockSource;
std::function<int64_t()> realSource;

bool IsLeap(int _y) {
    return (_y % 4 == 0 && _y % 100 != 0) || _y % 400 == 0;
}
int DaysInMonth(int _y, int _m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return _m == 2 && IsLeap(_y) ? 29 : days[_m - 1];
}
} // namespace

int LocalDateTime::DayOfYear() const {
    int d = day;
    for (int m = 1; m < month; ++m)
        d += DaysInMonth(year, m);
    return d;
}

int64_t LocalDateTime::DayNumber() const {
    const int64_t y = year - 1;
    // y counts the finished years, each adding 365 days plus its leap day: 1 January of year 5 has
    // y = 4, giving 1460 + 1 + 1 - 1 = 1461.
    return y * 365 + y / 4 - y / 100 + y / 400 + DayOfYear() - 1;
}

bool LocalDateTime::IsValid() const {
    // The month is tested before the day because DaysInMonth indexes its table with it.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60;
}

LocalDateTime Clock::Now() {
    if (clockSource) return clockSource();
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_sec can be 60 in a leap second, which IsValid would reject.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59)};
}

void Clock::SetSource(std::function<LocalDateTime()> _source) {
    clockSource = std::move(_source);
}

int64_t RealTime::Milliseconds() {
    if (realSource) return realSource();
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration_cast<milliseconds>(steady_clock::now() - start).count();
}

void RealTime::SetSource(std::function<int64_t()> _source) {
    realSource = std::move(_source);
}
