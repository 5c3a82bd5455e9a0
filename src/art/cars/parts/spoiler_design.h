#pragma once

#include <optional>
#include <vector>

#include "engine/core/data_node.h"
#include "engine/core/math.h"

namespace art {

/// A spoiler as it would be on the boot of a middling coupe, in metres and degrees. Places across the car are
/// fractions of the seat's half-width.
struct SpoilerDesign {
    enum class Material { Paint, Carbon, Alloy, Accent };

    /// A ramp that grows out of the bodywork.
    struct Lip {
        Material material = Material::Paint;
        engine::Vec2 span{0, 1};  ///< From and to, on each side.
        float length = 0.12f;
        float height = 0.04f;
        float overhang = 0.03f;  ///< Of its tip, behind the seat.
        float scoop = 1;         ///< A straight ramp at 0, a hollow one at 1.
        float fade = 0.3f;       ///< The share of the span over which it sinks away at the ends.
        float notch = 0;         ///< The share of its height that is cut away in the middle.
        int stays = 0;           ///< Rods that brace it, on each side.
    };

    /// A support under a wing, on each side.
    struct Post {
        Material material = Material::Carbon;
        float at = 0.55f;
        std::optional<float> footAt;      ///< For one that leans sideways.
        engine::Vec2 chord{0.1f, 0.08f};  ///< At the foot and at the top.
        float thickness = 0.016f;
        bool swanNeck = false;  ///< It reaches over the wing and holds it from above.
    };

    /// An aerofoil.
    struct Wing {
        Material material = Material::Paint;
        engine::Vec2 span{0, 1};
        float chord = 0.22f;
        float height = 0.15f;
        float overhang = 0.03f;  ///< Of its trailing edge, behind the seat.
        float pitch = 8;
        float thickness = 0.028f;
        float taper = 1;  ///< The chord at the tips, against that in the middle.
        float sweep = 0;  ///< How far back the tips are.
        float rise = 0;   ///< How far up the tips are.
        float spoon = 0;  ///< How far the middle third dips.
        float hoop = 0;   ///< The width of the bends in which its ends come down to the body.
        std::vector<Post> posts;
        /// The convex outline of the end plates, as (back, up) from the middle of the tip.
        std::vector<engine::Vec2> plate;
        Material plateMaterial = Material::Carbon;
    };

    /// An upright blade on each side.
    struct Fin {
        Material material = Material::Paint;
        float at = 0.9f;
        float length = 0.3f;
        float height = 0.15f;
        float overhang = 0.06f;
    };

    std::vector<Lip> lips;
    std::vector<Wing> wings;
    std::vector<Fin> fins;
};

void Decode(const engine::DataNode& node, SpoilerDesign& design);

}  // namespace art
