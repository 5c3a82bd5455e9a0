#include "platform/painting/decal_brush.h"

#include <cmath>

namespace platform {

void DecalBrush::IncrementAngle(float degrees) {
    float turned = std::fmod(angle + 180 + degrees, 360.0f);
    if (turned < 0) turned += 360;
    angle = turned - 180;
    if (angle >= 180) angle -= 360;  // Rounding can land on 360 exactly.
}

}  // namespace platform
