#pragma once

#include <vector>

#include "engine/core/data_node.h"
#include "engine/core/math.h"

namespace art {

/// A wheel's face, in millimetres and degrees. Depths are measured inwards from the edge of the lip.
struct RimDesign {
    /// The surface of revolution that the spokes, the plates and the hub lie on.
    struct Face {
        float hubDepth = 22;
        float edgeDepth = 6;
        float bow = 0;  ///< How far it bulges outwards between the two.
    };

    enum class Section { Flat, Ridge, Channel, Round, Blade };

    /// A bar, repeated round the axle.
    struct Spokes {
        int count = 5;
        /// Radius, distance aside from the spoke's centre line, and width.
        std::vector<engine::Vec3> path;
        Section section = Section::Flat;
        bool paired = false;  ///< Each has a mirror image across its centre line.
        bool curved = false;  ///< The path's inner points pull at it, instead of being its corners.
        float turn = 0;
        float sink = 0;  ///< Below the face.
    };

    /// A band of the face with a ring of windows in it.
    struct Plate {
        int count = 5;
        engine::Vec2 band{60, 220};     ///< Inner and outer radius.
        engine::Vec2 window{100, 200};  ///< Likewise.
        engine::Vec2 opening{0.6f};     ///< A window's share of its sector, at its inner and outer end.
        float roundness = 1;            ///< An oval at 1, nearing a box towards 0.
        float twist = 0;                ///< Of the band's outer edge against its inner one.
        float turn = 0;
        float sink = 0;
    };

    enum class Hub { Lugs, CentreLock, Dome, Cover, Spinner };

    Face face;
    float lip = 12;  ///< Its width. A wide one is stepped.
    int rivets = 0;
    Hub hub = Hub::Lugs;
    float hubRadius = 66;
    int lugs = 5;
    std::vector<Spokes> spokes;
    std::vector<Plate> plates;
    std::vector<engine::Vec2> rings;  ///< Raised beads: radius and width.
};

void Decode(const engine::DataNode& node, RimDesign& design);

}  // namespace art
