#pragma once

#include <array>

#include "engine/core/data_node.h"
#include "engine/core/mesh_data.h"

namespace art {

/// A round hall about the origin, lit by neon tubes on its wall. Metres.
struct ShowroomDesign {
    float radius = 11;
    int tubes = 28;
    float tubeHeight = 3.6f;  ///< Of the tallest; they rise and fall in a wave round the hall.
    float tubeLean = 0.22f;   ///< Sideways, for each metre of height.
    engine::Color wall;
    std::array<engine::Color, 2> neon;  ///< The tubes pass from one to the other and back, twice.
};

void Decode(const engine::DataNode& node, ShowroomDesign& out);

/// Both meshes carry their light in their vertex colours.
struct ShowroomModel {
    engine::MeshData hall;   ///< Submesh 0 is the wall; submesh 1, the tubes, is to be added onto it.
    engine::MeshData floor;  ///< Its colour is the glow that spills from the wall.
};

ShowroomModel BuildShowroom(const ShowroomDesign& design);

}  // namespace art
