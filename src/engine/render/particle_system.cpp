/*
 * Simulates particles without stepping them: each keeps only its start and its birth time, and
 * `CardOf` finds its place, size and colour from its age. `OnLateFrame` drops the expired and
 * feeds the steady stream through `Emit`. `Describe` turns the living into cards seen from the
 * main camera, leaves out the faint, thins them if there is a limit, sorts them from the back and
 * rebuilds the mesh.
 */
#include "engine/render/particle_system.h"

#include "engine/render/camera.h"
#include "engine/scene/loading/scene_fields.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr float kScaleVariety = 0.25f;
/// Stepping by the golden ratio spreads any share of the ranks evenly through a stream.
constexpr float kRankStep = std::numbers::phi_v<float> - 1;
/// In a card's own sizes from the eye. Nearer, it would fill the view and then pop out of it.
constexpr float kGoneAtDepth = 0.4f;
constexpr float kWholeAtDepth = 1.1f;
/// More large cards than this share the coverage of this many.
constexpr float kCrowd = 22;
/// Of the ranks that are kept. The rest are fading, so that no card pops out as it grows.
constexpr float kUnfadedShare = 0.6f;
constexpr float kFaintestOpacity = 0.015f;

using engine::Mix;
// Joins the engine's own overloads, so that `Sample` can blend sizes as well as colours.
float Mix(float from, float to, float t) { return std::lerp(from, to, t); }

// Needs at least one key. With three, a share of 0.75 gives place 1.5, halfway between the second
// and the third; at a share of 1 the following key is held to the last.
template <class T>
T Sample(const std::vector<T>& keys, float share) {
    const float place = Clamp01(share) * static_cast<float>(keys.size() - 1);
    const auto before = static_cast<std::size_t>(place);
    return Mix(keys[before], keys[std::min(before + 1, keys.size() - 1)], place - static_cast<float>(before));
}

}  // namespace

/// The camera, in the particles' space.
struct ParticleSystem::Viewpoint {
    Vec3 eye;
    Quat rotation;
    float heightPerDepth = 1;
    // From the particles' space to the object's; identity when the system is attached, as the two
    // are then the same.
    Mat4 toObject{1};
};

struct ParticleSystem::Card {
    // Points into `particles`, so a card must not outlive a change to that queue.
    const Particle* particle = nullptr;
    Vec3 centre;
    float depth = 0;
    float size = 0;
    float radians = 0;
    Color color;
};

void ParticleSystem::Load(SceneFields& fields) {
    material = ReadMaterial(fields.TakeRequired("material"));
    fields.Read("lifetime", style.lifetime);
    fields.Read("colors", style.colors);
    fields.Read("sizes", style.sizes);
    fields.Read("scatter", style.scatter);
    fields.Read("drag", style.drag);
    fields.Read("drift", style.drift);
    fields.Read("spin", style.spin);
    fields.Read("tiles", style.tiles);
    fields.Read("attached", style.attached);
    fields.Read("rate", rate);
    fields.Read("velocity", velocity);
    // Later steps divide by the lifetime and the tile count, and `Sample` needs a key. A style set
    // from code has to keep the same rules.
    if (style.lifetime <= 0 || style.tiles < 1 || style.colors.empty() || style.sizes.empty()) {
        fields.Node().Fail("particles need a lifetime, a tile, a colour and a size");
    }
}

// A stream starts at its full length, since it may be shown for only a few frames.
void ParticleSystem::OnEnable() { nextInStream = Time().now - style.lifetime; }

void ParticleSystem::OnLateFrame() {
    const double now = Time().now;
    while (!particles.empty() && now - particles.front().born >= style.lifetime) particles.pop_front();
    if (rate <= 0) return;

    // An attached system's particles stay in the object's space, so they start at its origin with
    // the velocity as given.
    const Mat4 placement = style.attached ? Mat4(1) : Object().WorldMatrix();
    // The time of the next particle carries over between frames, so a rate of 90 at 60 frames a
    // second gives one or two a frame, each with its own age. The first frame after enabling emits
    // a whole lifetime's worth.
    for (; nextInStream <= now; nextInStream += 1.0 / rate) {
        Emit({.position = placement[3],
              .velocity = placement * Vec4(velocity, 0),
              .secondsAgo = static_cast<float>(now - nextInStream)});
    }
}

void ParticleSystem::Emit(const Emission& emission) {
    if (particles.size() == kMostParticles) particles.pop_front();
    // From 0 the ranks run 0.618, 0.236, 0.854, so leaving out the high ones opens gaps all along
    // the stream, not in one stretch.
    lastRank = glm::fract(lastRank + kRankStep);
    Particle particle{.start = emission,
                      .born = Time().now - emission.secondsAgo,
                      .scale = 1 + random.Between(-kScaleVariety, kScaleVariety),
                      .turn = random.Between(-1, 1),
                      .tile = random.Index(style.tiles * style.tiles),
                      .rank = lastRank};
    for (int axis = 0; axis < 3; ++axis)
        particle.start.velocity[axis] += style.scatter * random.Between(-1, 1);
    particles.push_back(particle);
}

Drawing ParticleSystem::Describe() {
    const Mat4 toWorld = Object().WorldMatrix();
    const Camera* camera = particles.empty() ? nullptr : Camera::Main(GetWorld());
    // With nothing to show, the mesh is left unedited and its revision stays as it was.
    if (!camera) return {nullptr, {&material, 1}, toWorld};

    // The view's height at a depth of 1 is 2 for a field of view of 90 degrees.
    Viewpoint view{camera->Object().Position(), camera->Object().Rotation(),
                   2 * std::tan(glm::radians(camera->fieldOfView) / 2), glm::inverse(toWorld)};
    if (style.attached) {
        // The exchange uses the inverse matrix one last time, to bring the eye into the object's
        // space, and leaves identity behind for the vertices.
        view.eye = std::exchange(view.toObject, Mat4(1)) * Vec4(view.eye, 1);
        view.rotation = glm::inverse(Object().Rotation()) * view.rotation;
    }

    std::vector<Card> cards;
    for (const Particle& particle : particles) {
        if (const Card card = CardOf(particle, view); card.color.a > kFaintestOpacity) cards.push_back(card);
    }
    if (coverageLimit) ThinOut(cards, view);
    std::ranges::sort(cards, std::greater(), &Card::depth);

    // `Edit` raises the revision and drops the cached bounds, and the assignment clears the last
    // frame's cards.
    MeshData& data = mesh->Edit() = {};
    for (const Card& card : cards) AddCard(card, view, data);
    return {mesh, {&material, 1}, toWorld};
}

ParticleSystem::Card ParticleSystem::CardOf(const Particle& particle, const Viewpoint& view) const {
    const Emission& start = particle.start;
    const auto age = static_cast<float>(Time().now - particle.born);
    const float life = age / style.lifetime;
    // The seconds for which the starting velocity counts; drift gets the rest of the age. Without
    // drag that is the whole age, so drift has no effect.
    const float coasted = style.drag > 0 ? Approach(style.drag, age) / style.drag : age;
    const Vec3 centre = start.position + start.velocity * coasted + style.drift * (age - coasted);

    Card card{.particle = &particle,
              .centre = centre,
              .depth = glm::dot(centre - view.eye, view.rotation * kForward),
              .size = Sample(style.sizes, life) * particle.scale,
              .radians = glm::radians(style.spin) * particle.turn * life,
              .color = Sample(style.colors, life)};
    // A card 2 metres across is whole from a depth of 2.2 and gone at 0.8. Cards behind the eye go
    // the same way, which keeps them out of the division by depth in `ThinOut`.
    card.color.a *=
        start.opacity * InverseLerp(kGoneAtDepth * card.size, kWholeAtDepth * card.size, card.depth);
    return card;
}

void ParticleSystem::ThinOut(std::vector<Card>& cards, const Viewpoint& view) const {
    const auto coverageOf = [&view](const Card& card) {
        // A card 1 metre across at a depth of 5, where the view is 5 metres high, covers 0.2 of
        // the height and so 0.04 squares.
        const float height = card.size / (card.depth * view.heightPerDepth);
        return height * height;
    };
    float limit = *coverageLimit;
    float total = 0;
    for (const Card& card : cards) total += std::min(coverageOf(card), limit);
    // With a limit of 0.1, 44 cards at or above it total 4.4, over the 2.2 allowed, so the limit
    // halves to 0.05.
    if (total > kCrowd * limit) limit *= kCrowd * limit / total;

    for (Card& card : cards) {
        // A card that covers four times the limit has a share of 0.25: ranks up to 0.15 stay
        // whole, those from 0.25 vanish, and those between fade.
        const float keptShare = limit / coverageOf(card);
        card.color.a *= InverseLerp(keptShare, keptShare * kUnfadedShare, card.particle->rank);
    }
    std::erase_if(cards, [](const Card& card) { return card.color.a <= kFaintestOpacity; });
}

void ParticleSystem::AddCard(const Card& card, const Viewpoint& view, MeshData& data) const {
    const auto first = static_cast<std::uint32_t>(data.positions.size());
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) data.indices.push_back(first + corner);

    // With 4 tiles each way, tile 5 is column 1, row 1, and its u and v run from 0.25 to 0.5.
    const Vec2 tile(card.particle->tile % style.tiles, card.particle->tile / style.tiles);
    const Vec2 right(std::cos(card.radians), std::sin(card.radians));
    // A quarter turn clockwise from `right`: (1, 0) gives (0, -1), since v grows downwards in the
    // picture.
    const Vec2 down(right.y, -right.x);
    for (const Vec2& uv : {Vec2(0, 1), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1)}) {
        const Vec2 offset = right * (uv.x - 0.5f) + down * (uv.y - 0.5f);
        const Vec3 point = card.centre + view.rotation * Vec3(offset * card.size, 0);
        data.positions.emplace_back(view.toObject * Vec4(point, 1));
        // The height is taken before `toObject` is applied, because `floor` is given in the
        // particles' space.
        data.normals.emplace_back(glm::normalize(offset), point.y - card.particle->start.floor);
        data.uvs.push_back((tile + uv) / static_cast<float>(style.tiles));
        data.colors.push_back(card.color);
    }
}

}  // namespace engine
