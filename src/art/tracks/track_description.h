#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/color.h"
#include "engine/core/math.h"

// What "tracks/NAME.yaml" says about a place. Colours are as displayed; lengths are in metres and angles
// in degrees.
namespace art {

using engine::Color;

struct SunDesign {
    float elevation = 12;  ///< Above the horizon.
    float azimuth = 40;    ///< From +z towards +x.
    Color color;
    float intensity = 2.2f;
    float discSize = 1;  ///< 0 hides the disc, as on an overcast day or at night.
};

struct SkyDesign {
    Color zenith;
    Color horizon;
    Color glow;           ///< The horizon under the sun.
    float clouds = 0.5f;  ///< Cover, from clear (0) to overcast (1).
    float cloudScale = 1;
    Color cloudLit;
    Color cloudShade;
    float stars = 0;  ///< Their brightness, for a night sky.
};

/// The light from all around, and the fog.
struct AirDesign {
    Color skyLight;
    Color groundLight;
    float ambient = 1;  ///< Multiplies both.
    Color fog;
    Color sunFog;
    float fogDensity = 0.0012f;  ///< Per metre.
};

struct GroundDesign {
    Color grass;
    Color grassDry;       ///< Mixed in by noise.
    Color runoff;         ///< Between the kerb and the barrier.
    Color rock;           ///< On slopes and high ground.
    float hills = 14;     ///< The height of the hills near the track.
    float farHills = 60;  ///< Of the ranges on the horizon.
    Color farHillColor;
    engine::Vec2 tilt{0};    ///< How much the land falls per metre away from the middle, along this.
    float seaLevel = -1000;  ///< Water lies here; far below the land means none.
    Color sea;
};

enum class BarrierKind { Concrete, Tyres, Rail };

struct RoadDesign {
    Color asphalt;
    float wear = 0.5f;  ///< How much rubber and cracking shows, from 0 to 1.
    Color paint;
    Color kerb;
    Color kerbStripe;
    float runoff = 4;                             ///< From the road's edge to the barrier.
    BarrierKind outside = BarrierKind::Concrete;  ///< On the outside of bends.
    BarrierKind inside = BarrierKind::Rail;
    Color barrier;        ///< The main colour of concrete and tyre walls.
    Color barrierStripe;  ///< Their second colour.
    Color chevron;
    float lampEvery = 0;  ///< Metres between lamp posts; 0 for none.
    Color lamp;
};

enum class TreeKind { Pine, TallPine, Broadleaf, Round, Palm, Bush };

struct TreeDesign {
    std::vector<TreeKind> kinds;  ///< Up to four.
    int count = 900;
    float minHeight = 7;
    float maxHeight = 15;
    float nearest = 14;  ///< From the middle of the road.
    float farthest = 140;
    Color leaf;               ///< In shade.
    Color leafLit;            ///< Where the sun catches it.
    Color light;              ///< Multiplies the whole tree: darker at night.
    float clearing = -0.12f;  ///< Noise below this is left bare, from -1 (none) to 1 (all).
};

struct SkylineDesign {
    int count = 0;
    float distance = 520;  ///< From the middle of the world.
    float depth = 250;
    float azimuth = 0;  ///< Where the city lies.
    float spread = 60;  ///< Degrees to either side.
    float minHeight = 20;
    float maxHeight = 90;
    Color wall;
    Color window;
    float litShare = 0.3f;
    float glow = 0;  ///< Of lit windows: above 0 at night.
};

enum class LandmarkKind {
    Grandstand,
    Pits,
    Tower,
    Crane,
    Containers,
    Hangar,
    Tanks,
    Rocks,
    Billboard,
    Arch,
    Lighthouse,
    Houses,
    Towers,  ///< A city street's office blocks, with windows.
};

struct Landmark {
    LandmarkKind kind = LandmarkKind::Grandstand;
    float at = 0;       ///< Metres along the lap from the start line; negative counts back.
    float side = -1;    ///< -1 on the left, 1 on the right.
    float offset = 0;   ///< Further out than the barrier.
    float length = 40;  ///< Along the road.
    float size = 1;     ///< Scales the height.
    Color color;
    Color accent;
    float glow = 0;
};

struct TrackDescription {
    std::string file;  ///< For messages.
    std::uint32_t seed = 1;
    float length = 1260;  ///< Of a lap: the outline is scaled to it.
    float width = 17;
    /// The lap's shape, in driving order: [x, z] or [x, z, height]. Only its proportions and heights count.
    std::vector<engine::Vec3> outline;
    float startShare = 0.6f;  ///< How far along the longest straight the start line lies.
    SunDesign sun;
    SkyDesign sky;
    AirDesign air;
    GroundDesign ground;
    RoadDesign road;
    TreeDesign trees;
    SkylineDesign skyline;
    std::vector<Landmark> landmarks;
};

/// Reads "tracks/NAME.yaml" over the descriptions that its `bases` name. Throws `engine::DataError`, with
/// the file and line, for anything missing, misspelt or out of range.
TrackDescription ReadTrackDescription(const engine::Assets& assets, std::string_view name);

}  // namespace art
