#pragma once
// Where a body is stuck: lodged high against the back wall, out of the pusher's reach. Bodies
// there are put back on the playfield when the machine loads.
#include "platform/core/Math.h"

namespace StuckRegion {
inline constexpr float minHeight = 1.5f; // world y above which a body is off the playfield
inline constexpr float minDepth = 4.2f;  // world z beyond which it is at the back wall

inline bool Contains(const Vector3& _position) {
    return _position.y > minHeight && _position.z > minDepth;
}
} // namespace StuckRegion
