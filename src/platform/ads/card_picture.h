#pragma once

#include <vector>

#include "engine/core/mesh_data.h"
#include "engine/core/pixmap.h"

namespace platform {

/// What an ad card shows: one car, three-quarters from the front, on the game's dark backdrop.
struct CardSubject {
    /// A mesh in colours by submesh. Vertex colours win where the mesh has them and no colours are given.
    struct Piece {
        engine::MeshData mesh;
        std::vector<engine::Color> partColors;
    };
    Piece body;  ///< In the car's space: y up, z forward, and its left towards -x.
    /// One wheel as it sits on the car's left: its axle on x through the origin, its face towards -x. A wheel
    /// on the right is its mirror image.
    std::vector<Piece> wheel;
    struct Wheel {
        engine::Vec3 centre{0};  ///< In the car's space.
        float steer = 0;         ///< Degrees about y; the front of a positive one turns towards +x.
        float spin = 0;          ///< Degrees about the axle.
    };
    std::vector<Wheel> wheels;
};

/// Draws it flat-shaded with a depth buffer and four samples a pixel, in about 100 ms for 912 x 456. Safe on
/// any thread.
engine::Pixmap PaintCardPicture(const CardSubject& subject, int width, int height);

}  // namespace platform
