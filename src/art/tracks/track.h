#pragma once

#include <string_view>
#include <vector>

#include "art/tracks/barriers.h"
#include "art/tracks/terrain.h"
#include "art/tracks/track_layout.h"
#include "engine/core/assets.h"
#include "engine/core/color.h"
#include "engine/core/pixmap.h"

namespace art {

/// The light that the sky, the fog and the road's glare share. Colours are as displayed.
struct TrackLight {
    Vec3 towardsSun{0, 1, 0};
    engine::Color sun;
    float sunIntensity = 2;
    engine::Color skyLight;
    engine::Color groundLight;
    float ambient = 1;
    engine::Color fog;
    engine::Color sunFog;
    float fogDensity = 0;
    // What glossy surfaces mirror.
    engine::Color reflectedGround;
    engine::Color reflectedSky;
    engine::Color reflectedHorizon;
    engine::Color reflectedSunHorizon;
    engine::Color lamps;  ///< The colour of the lamps' pools of light on the ground.
};

/// The pictures of a track, by what uses them.
struct TrackPictures {
    const engine::Pixmap* asphalt = nullptr;  ///< Shared by every track; repeats.
    const engine::Pixmap* ground = nullptr;   ///< Likewise.
    float groundShade = 1;                    ///< Its mean shade, as the ground shader squares it.
    engine::Pixmap barriers;
    engine::Pixmap trees;
    engine::Pixmap windows;
    engine::Pixmap sky;
    engine::Pixmap groundLight;  ///< Baked from above: see `GroundLight`.
    engine::Vec4 groundLightArea{0, 0, 1, 1};
};

/// A track, generated: meshes by material, pictures, light and the layout of the race.
struct Track {
    /// The submeshes of each section, in this order.
    enum SectionPart { kRoad, kVerge, kBarriers, kProps, kTrees, kSectionParts };

    TrackLayout layout;
    TrackLight light;
    TrackPictures pictures;

    /// Stretches of the lap with what stands beside them, so that what is out of view can be skipped.
    std::vector<engine::MeshData> sections;
    Terrain terrain;
    engine::MeshData skyline;  ///< With the windows picture.
    engine::MeshData sea;      ///< Empty where there is none.
    /// About the origin, to be kept round the eye: the sky picture's dome, then the far hills.
    engine::MeshData sky;

    engine::MeshData groundCollider;  ///< The road and its verges, where cars may go.
    engine::MeshData wallCollider;
    engine::MeshData fenceCollider;  ///< Round `layout.world`.
    std::vector<WallStrip> wallStrips;
};

/// Builds "tracks/NAME.yaml". Safe on any thread; throws `engine::DataError` for a bad description. Takes
/// a few hundred milliseconds.
Track BuildTrack(const engine::Assets& assets, std::string_view name);

/// The lap's centre line seen from above (x, z), in driving order from the start line, about 4 m apart:
/// for maps and cards. Far cheaper than building.
std::vector<engine::Vec2> ReadTrackOutline(const engine::Assets& assets, std::string_view name);

}  // namespace art
