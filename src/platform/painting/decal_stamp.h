#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/mesh_data.h"
#include "engine/core/pixmap.h"
#include "platform/painting/decal_brush.h"
#include "platform/painting/texel_grid.h"

namespace platform {

/// A box that carries a decal onto a surface, in the space of the painted mesh. The picture lies across
/// `right` and `up`, and is carried along `forward`, into the surface.
struct DecalProjector {
    /// Laid on the surface at `point`, whose outward normal is `normal`, with the brush's size and angle, and
    /// upright as seen by someone whose up is `viewUp`.
    static DecalProjector Aim(const DecalBrush& brush, engine::Vec3 point, engine::Vec3 normal,
                              engine::Vec3 viewUp);

    /// The same across the plane x = 0, with the picture turned so that it reads the same way from that side.
    DecalProjector MirroredX() const;
    engine::Bounds Box() const;

    engine::Vec3 centre{0};
    engine::Vec3 right{1, 0, 0};
    engine::Vec3 up{0, 1, 0};
    engine::Vec3 forward{0, 0, 1};
    engine::Vec2 halfSize{0.25f};  ///< Metres.
    float halfDepth = 0.125f;      ///< How far in front of and behind the centre it reaches.
    bool flipX = false;
    bool flipY = false;
};

/// One texel's share of a stamp: the brush's colour, with its coverage as the alpha.
struct StampTexel {
    std::uint32_t pixel = 0;
    engine::Pixel color;
};
using Stamp = std::vector<StampTexel>;

/// Adds what the stamp covers to `out`. A texel is covered only inside the box, and only where its surface
/// faces the projector, so that nothing reaches the far side of the car or a surface turned away. Texels are
/// chosen in space, so a stamp runs on unbroken across the seams of the texture. The brush's hardness
/// softens its picture's outline, which may then spread a little beyond the box.
void DrawStamp(const TexelGrid& grid, const DecalProjector& projector, const DecalBrush& brush, Stamp& out);

/// Straight alpha, `over` laid on `under`.
engine::Pixel Over(engine::Pixel over, engine::Pixel under);

}  // namespace platform
