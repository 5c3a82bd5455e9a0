#pragma once

#include <span>

#include "art/geometry/mesh_builder.h"
#include "art/tracks/track_description.h"
#include "art/tracks/track_path.h"
#include "engine/core/pixmap.h"

namespace art {

/// A stretch of the lap, in metres from the start line.
struct Stretch {
    float from = 0;
    float to = 0;
};

/// The asphalt of a 17 m road, grey, to be tinted: rubber laid down along the lines that cars take, cracks,
/// and the white edge and centre lines. Red and green are the shade, blue how glossy it is, as the
/// track_ground shader reads it. It repeats every 12 m along the road.
const engine::Pixmap& AsphaltPicture();
inline constexpr float kAsphaltRepeat = 12;

/// Grey detail for grass, gravel, sand, snow and water alike, read like the asphalt; the vertices give the
/// colour, and the material whether it glints. Repeats every 7 m.
const engine::Pixmap& GroundPicture();
inline constexpr float kGroundRepeat = 7;

/// The road's surface, a row across it at each of `rows` (metres along the lap, in order), with u across it
/// and v along.
void BuildRoad(MeshBuilder& mesh, const TrackPath& path, const TrackDescription& track,
               std::span<const float> rows);

/// The run-off from the road's edge to past the barriers, falling away a little beyond them, a row across it
/// at each of `rows`; laid on the road's rows, it meets the road edge to edge.
void BuildVerges(MeshBuilder& mesh, const TrackPath& path, const TrackDescription& track,
                 std::span<const float> rows);
/// The same, with its edge at the road on `roadRows`, which hold every one of `rows` and more.
void BuildVerges(MeshBuilder& mesh, const TrackPath& path, const TrackDescription& track,
                 std::span<const float> rows, std::span<const float> roadRows);

/// Raised kerbs on the apexes of bends, and on the outside of tight ones.
void BuildKerbs(MeshBuilder& mesh, const TrackPath& path, const TrackDescription& track, Stretch stretch);

/// The chequered start/finish line and the grid's boxes, painted just above the road.
void PaintStart(MeshBuilder& mesh, const TrackPath& path, const TrackDescription& track);

/// How far below the road the land lies under the verges, so that it never shows through them.
inline constexpr float kVergeDrop = 0.35f;
/// How far past the barrier the verges reach.
inline constexpr float kVergeBeyond = 4;

}  // namespace art
