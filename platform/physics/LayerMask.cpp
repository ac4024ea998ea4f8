/*
 * Maps layer names to numbers and bit masks through one table shared by the whole program. Lookups
 * scan it in order, and SetLayerName keeps names unique so that a name finds one layer.
 */
#include "platform/physics/LayerMask.h"

#include "platform/core/Log.h"

#include <array>

namespace {
constexpr int builtInLayers = 8;
std::array<std::string, LayerMask::layerCount>& Names() {
    static std::array<std::string, LayerMask::layerCount> names = [] {
        std::array<std::string, LayerMask::layerCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
} // namespace

int LayerMask::NameToLayer(std::string_view _name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
    // layer 3.
    if (_name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < layerCount; ++i)
        if (names[size_t(i)] == _name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int _layer) {
    if (_layer < 0 || _layer >= layerCount) return {};
    return Names()[size_t(_layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> _names) {
    int mask = 0;
    // Unknown names add no bit. "Default" and "UI" are layers 0 and 5, giving 1 | 32 = 33.
    for (std::string_view n : _names)
        if (const int l = NameToLayer(n); l >= 0) mask |= int(1u << l);
    return mask;
}

bool LayerMask::SetLayerName(int _layer, std::string_view _name) {
    if (_layer < builtInLayers || _layer >= layerCount) {
        Log::Warning("layer name refused: layers 8 to 31 may be named");
        return false;
    }
    const int existing = NameToLayer(_name);
    // Giving a layer its own name again passes; an empty name finds nothing and clears the layer's
    // name.
    if (existing >= 0 && existing != _layer) {
        Log::Warning("layer name refused: '" + std::string(_name) + "' is already a layer");
        return false;
    }
    Names()[size_t(_layer)] = std::string(_name);
    return true;
}
