/*
 * Collects a run's timings and counters and renders them as JSON text. TimingSamples overwrites
 * its oldest entry once full. The StatsLine::Add overloads turn values into JSON text for Put, so
 * ToJson only quotes names and joins fields.
 */
#include "app/Stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// At least one slot, since Add indexes the ring and takes a remainder by its size.
TimingSamples::TimingSamples(size_t _capacity) : samples(std::max<size_t>(_capacity, 1), 0.0) {}

void TimingSamples::Add(double _ms) {
    // A NaN would break the ordering nth_element needs in Median.
    if (!std::isfinite(_ms)) return;
    samples[next] = _ms;
    next = (next + 1) % samples.size();
    ++total;
}

double TimingSamples::Median() const {
    const size_t n = Count();
    if (n == 0) return 0;
    // Slots fill from the front, so the first n are always written ones; the copy keeps the ring's
    // order intact.
    std::vector<double> copy(samples.begin(), samples.begin() + std::ptrdiff_t(n));
    auto mid = copy.begin() + std::ptrdiff_t(n / 2);
    std::nth_element(copy.begin(), mid, copy.end());
    if (n % 2 == 1) return *mid;
    const double upper = *mid;
    // Nothing before mid exceeds it now, so the largest there is the lower middle: 4, 1, 3, 2
    // gives 3 and 2, hence 2.5.
    const double lower = *std::max_element(copy.begin(), mid);
    return (lower + upper) / 2;
}

void StatsLine::Put(const std::string& _name, std::string _value) {
    for (auto& f : fields)
        if (f.first == _name) {
            f.second = std::move(_value);
            return;
        }
    fields.emplace_back(_name, std::move(_value));
}

void StatsLine::Add(const std::string& _name, double _value) {
    char buf[64];
    // JSON has no NaN or infinity.
    if (!std::isfinite(_value)) _value = 0;
    std::snprintf(buf, sizeof buf, "%.4f", _value);
    Put(_name, buf);
}

void StatsLine::Add(const std::string& _name, int64_t _value) {
    Put(_name, std::to_string(_value));
}

void StatsLine::Add(const std::string& _name, const std::vector<std::pair<std::string, int64_t>>& _counts) {
    std::string s = "{";
    for (size_t i = 0; i < _counts.size(); ++i) {
        if (i) s += ",";
        s += Quoted(_counts[i].first) + ":" + std::to_string(_counts[i].second);
    }
    Put(_name, s + "}");
}

std::string StatsLine::Quoted(const std::string& _name) {
    std::string s = "\"";
    for (char c : _name) {
        if (c == '"' || c == '\\') s += '\\';
        s += c;
    }
    return s + "\"";
}

std::string StatsLine::ToJson() const {
    std::string s = "{";
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) s += ",";
        s += Quoted(fields[i].first) + ":" + fields[i].second;
    }
    return s + "}";
}
