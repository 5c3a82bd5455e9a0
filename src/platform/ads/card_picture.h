#pragma once

#include <vector>

#include "engine/core/mesh_data.h"
#include "engine/core/pixmap.h"

namespace platform {

/// What an ad card shows: one car, three-quarters from the front, on the game's dark backdrop.
struct CardSubject {
    engine::MeshData body;
    std::vector<engine::Color> partColors;  ///< By submesh; vertex colours win where the mesh has them.
    struct Wheel {
        engine::Vec3 centre{0};  ///< In the car's space: y up, z forward.
        float radius = 0.32f;
        float width = 0.24f;
    };
    std::vector<Wheel> wheels;
};

/// Draws it flat-shaded with a depth buffer and four samples a pixel, in about 80 ms for 912 x 456. Safe on
/// any thread.
engine::Pixmap PaintCardPicture(const CardSubject& subject, int width, int height);

}  // namespace platform
