#pragma once
// The --stats line: counters of a run printed at exit as one line of JSON.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// Keeps the most recent samples of a timing (in milliseconds) without allocating per sample.
class TimingSamples {
public:
    explicit TimingSamples(size_t _capacity = 8192);
    void Add(double _ms);
    /// The median of the samples kept; 0 without samples.
    double Median() const;
    size_t Count() const { return std::min(total, samples.size()); }

private:
    std::vector<double> samples;
    size_t next = 0, total = 0;
};

/// One JSON object of named numbers, in the order added; a name added again replaces its value.
class StatsLine {
public:
    void Add(const std::string& _name, double _value);
    void Add(const std::string& _name, int64_t _value);
    /// A nested object of named counts, in the order given.
    void Add(const std::string& _name, const std::vector<std::pair<std::string, int64_t>>& _counts);
    std::string ToJson() const;

private:
    std::vector<std::pair<std::string, std::string>> fields;
    void Put(const std::string& _name, std::string _value);
    static std::string Quoted(const std::string& _name);
};
