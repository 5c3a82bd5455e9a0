#pragma once

#include <functional>

namespace art {

/// The patch of bodywork that a spoiler stands on: the end of the boot lid, or of the roof where there is
/// none.
struct SpoilerSeat {
    float rearZ = -2;    ///< Its trailing edge, on the centre line.
    float depth = 0.3f;  ///< How far it reaches forward from there.
    float halfWidth = 0.7f;
    float cornerSweep = 0.08f;  ///< How far forward the trailing edge has curved by `halfWidth`.
    bool isRoof = false;
    /// The height of the paint at a point of the patch, or of its nearest edge.
    std::function<float(float x, float z)> heightAt;
};

}  // namespace art
