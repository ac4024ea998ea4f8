#include "platform/core/Compat.h"

#include <cstdio>
#include <cstdlib>

double compat::ShortestFloatAsDouble(float _value) {
    // A float needs at most 9 significant digits to read back exactly; take the fewest that do.
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(_value));
        if (BitCast<uint32_t>(std::strtof(text, nullptr)) == BitCast<uint32_t>(_value)) break;
    }
    const double shortest = std::strtod(text, nullptr);
    // Two roundings (text to double to float) could in principle miss; the exact value cannot.
    return BitCast<uint32_t>(static_cast<float>(shortest)) == BitCast<uint32_t>(_value) ? shortest : _value;
}
