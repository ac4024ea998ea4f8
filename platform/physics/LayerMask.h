#pragma once
// Physics layers by name. Every object is on one of 32 layers (GameObject::layer); the layer
// collision matrix (Physics::IgnoreLayerCollision) says which layers touch, and query masks
// select layers. The table is shared by every scene; a scene names its own layers before load.
#include <initializer_list>
#include <string>
#include <string_view>

struct LayerMask {
    static constexpr int layerCount = 32;
    /// The layer with that name, or -1.
    static int NameToLayer(std::string_view _name);
    /// The layer's name, or an empty string for an unnamed or invalid layer.
    static std::string LayerToName(int _layer);
    /// The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> _names);
    /// Names a layer (8 to 31 are free for the game); layers 0 to 7 keep their built-in names.
    /// Returns false, with a log line, for a layer out of range, a built-in one or a name in use.
    static bool SetLayerName(int _layer, std::string_view _name);
};
