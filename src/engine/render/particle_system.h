#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/drawable.h"

namespace engine {

/// How a particle starts, in the world, or in its object's space if the system is `attached`.
struct Emission {
    Vec3 position{0};
    Vec3 velocity{0};
    float opacity = 1;
    float secondsAgo = 0;  ///< Lets one frame's particles be spread over that frame.
    float floor = 0;       ///< The y of the ground under it, where a shader may fade it out.
};

/// What all particles of a system have in common.
struct ParticleStyle {
    float lifetime = 1;                 ///< Seconds.
    std::vector<Color> colors{kWhite};  ///< Evenly spaced over a life; at least one.
    std::vector<float> sizes{1};        ///< Likewise, in metres across.
    float scatter = 0;                  ///< The most speed that is added at random along each axis.
    float drag = 0;                     ///< The rate, per second, at which a velocity turns into `drift`.
    Vec3 drift{0};
    float spin = 0;         ///< The most, in degrees over a life.
    int tiles = 1;          ///< The texture holds this many pictures each way, and each particle shows one.
    bool attached = false;  ///< Particles move with the object.
};

/// Cards that face the main camera, drawn from the back as one mesh. A particle's state follows from its age,
/// so nothing is worked out unless it is drawn, and the system has random numbers of its own: a run is the
/// same with pictures and without.
///
/// Vertices are in the object's space. A normal holds the corner's place on the card (x and y, along the
/// view's right and up, of length 1) and its height above the floor (z).
///
/// Fields: `material`; those of `ParticleStyle`; `rate` and `velocity` for a steady stream from the object.
class ParticleSystem final : public Drawable {
public:
    static constexpr std::size_t kMostParticles = 512;  ///< Beyond it the oldest go early.

    void Emit(const Emission& emission);
    Drawing Describe() override;

    MaterialPtr material;
    ParticleStyle style;
    /// Bounds overdraw, in squares as high as the view. Particles that cover more are thinned out, so that on
    /// average none costs more than this, and less in a crowd.
    std::optional<float> coverageLimit;

private:
    struct Particle {
        Emission start;
        double born = 0;
        float scale = 1;
        float turn = 0;  ///< From -1 to 1.
        int tile = 0;
        float rank = 0;  ///< From 0 to 1; the higher ones are thinned out first.
    };
    struct Viewpoint;
    struct Card;

    void Load(SceneFields& fields) override;
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override { particles.clear(); }

    Card CardOf(const Particle& particle, const Viewpoint& view) const;
    void ThinOut(std::vector<Card>& cards, const Viewpoint& view) const;
    void AddCard(const Card& card, const Viewpoint& view, MeshData& data) const;

    float rate = 0;  ///< Particles a second.
    Vec3 velocity{0};
    double nextInStream = 0;

    std::deque<Particle> particles;
    Random random{1};
    float lastRank = 0;
    MeshPtr mesh = std::make_shared<Mesh>();
};

}  // namespace engine
