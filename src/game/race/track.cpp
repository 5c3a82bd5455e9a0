/*
 * Builds a race track from its description and keeps the player's car on it. Load starts the
 * generation on a worker and makes the scene's loading wait for it; OnCreate then takes the result
 * and turns it into drawn objects, colliders, markers and the course line. The layout is kept
 * afterwards, because the late frame compares the car with the world's bounds and Rescue picks a
 * reset point from it.
 */
#include "game/race/track.h"

#include <charconv>

#include "art/tracks/track.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "game/data/rules/map_properties.h"
#include "game/race/course.h"
#include "game/race/course_markers.h"
#include "game/race/vehicle/vehicle_network.h"
#include "game/shell/scene_lookup.h"

namespace game {
namespace {

using engine::Material;
using engine::MaterialPtr;
using engine::Texture;

constexpr float kGateHeight = 5;
constexpr float kGateDepth = 2;
constexpr float kResetDepth = 3;
constexpr float kDefaultFlagSeconds = 15;
constexpr float kFallBelow = 4;  ///< Metres under the world at which a car is put back.
constexpr float kRescueLift = 0.6f;

engine::MeshPtr MeshOf(engine::MeshData data) { return std::make_shared<engine::Mesh>(std::move(data)); }

engine::TexturePtr TextureOf(const engine::Pixmap& picture, Texture::Wrap wrap) {
    return std::make_shared<Texture>(picture, Texture::Filter::Mipmapped, wrap);
}

MaterialPtr NewMaterial(std::string shader) {
    auto material = std::make_shared<Material>();
    material->shader = std::move(shader);
    return material;
}

// The vertical part is dropped, so gates, flags and cars stand level even where the road climbs.
// The direction must have a horizontal part, or nothing is left to face.
Quat Facing(Vec3 forward) { return engine::LookRotation(Vec3(forward.x, 0, forward.z)); }

/// The table's seconds a flag for "track_N".
float FlagSeconds(std::string_view description) {
    // The index stays -1 when there is no underscore or no number after it, since from_chars
    // leaves its output alone on failure. So track_3 reads row 3, while a name without a number
    // takes the default of 15 seconds.
    int index = -1;
    const auto digits = description.find_last_of('_');
    if (digits != std::string_view::npos) {
        std::from_chars(description.data() + digits + 1, description.data() + description.size(), index);
    }
    if (index < 0 || index >= kTrackCount) return kDefaultFlagSeconds;
    return MapProperties::Of(index).raceFlagTime;
}

SceneObject& Place(SceneObject& parent, std::string name, Vec3 position, Vec3 forward) {
    SceneObject& object = parent.AddChild(std::move(name));
    object.local.position = position;
    object.local.rotation = Facing(forward);
    return object;
}

// Centre and size are in the object's own space, so the box turns with the placement. A trigger
// reports overlaps and does not block the car.
engine::BoxCollider& AddTrigger(SceneObject& object, Vec3 centre, Vec3 size, int layer = kTrackGroundLayer) {
    auto& box = object.Add<engine::BoxCollider>();
    box.center = centre;
    box.size = size;
    box.isTrigger = true;
    box.layer = layer;
    return box;
}

void Light(SceneObject& root, const art::TrackLight& light) {
    if (auto* sun = Helper::FindComponentInChildren<engine::Light>(root)) {
        sun->radiance = {light.sun, light.sunIntensity};
        // The light shines away from the sun, hence the reversed direction.
        sun->Object().SetRotation(engine::LookRotation(-light.towardsSun));
    }
    if (auto* environment = Helper::FindComponentInChildren<engine::Environment>(root)) {
        engine::Atmosphere& air = environment->atmosphere;
        air.background = light.fog;
        air.skyLight = {light.skyLight, light.ambient};
        air.groundLight = {light.groundLight, light.ambient};
        air.ground = {light.reflectedGround};
        air.sky = {light.reflectedSky};
        air.horizon = {light.reflectedHorizon, 1.6f};
        air.sunHorizon = {light.reflectedSunHorizon, 2.4f};
        air.fog = light.fog;
        air.sunFog = light.sunFog;
        air.fogDensity = light.fogDensity;
    }
}

}  // namespace

void Track::Load(SceneFields& fields) {
    fields.Require("description", description);
    // A car to look at, where there is no race to put one on the grid; empty leaves it to the race.
    if (const engine::DataNode* named = fields.Node().Find("car"); named && !named->Text().empty()) {
        fields.Link("car", car);
    } else {
        fields.Take("car");
    }
    // A scene that names no flag of its own gets the shared prefab.
    if (!fields.Node().Find("flag")) flag = GetWorld().loader.ReadPrefab("race/flag");
    fields.Link("flag", flag);

    built = std::make_shared<std::optional<art::Track>>();
    // The job captures its inputs and the result slot by value, and not this component, so the
    // slot lives until the job ends even if the track goes first. The future is shared because
    // both the loader and OnCreate use it.
    building = GetWorld()
                   .workers
                   .Run([assets = GetWorld().assets, name = description, slot = built] {
                       slot->emplace(art::BuildTrack(assets, name));
                   })
                   .share();
    fields.WaitFor(building);
}

void Track::OnCreate() {
    if (!built) return;
    building.get();  // Done already, unless this object was copied during play; rethrows a failure.
    art::Track track = std::move(built->value());
    built.reset();
    // The layout leaves the generated track here, so Show and MakeColliders must not read it from
    // their argument; MakeMarkers uses the member.
    layout = std::move(track.layout);

    Light(Object(), track.light);
    Show(track);
    MakeColliders(track);
    MakeMarkers();

    // A Course already on the object is reused, so its other settings stay as they are.
    Course* course = Object().Get<Course>();
    if (!course) course = &Object().Add<Course>();
    course->line.emplace(layout.centreLine);
    course->width = layout.width;

    if (car) {
        // At least one start slot is required here, as front() on an empty list is undefined.
        const art::Placement& slot = layout.startSlots.front();
        // A car with a rigid body is moved through the body, so that physics and the scene agree
        // on where it is.
        if (auto* body = car->Get<engine::RigidBody>()) {
            body->Teleport(slot.position, Facing(slot.forward));
        } else {
            car->SetPosition(slot.position);
            car->SetRotation(Facing(slot.forward));
        }
    }
}

void Track::Show(const art::Track& track) {
    const art::TrackPictures& pictures = track.pictures;
    // The light picture becomes one texture, shared by road, land and sea.
    const auto groundLight = std::make_shared<Texture>(pictures.groundLight, Texture::Filter::Bilinear);
    const auto ground = [&](const engine::Pixmap& picture, float gloss) {
        MaterialPtr material = NewMaterial("track_ground");
        material->Set("_MainTex", TextureOf(picture, Texture::Wrap::Repeat));
        material->Set("_LightTex", groundLight);
        material->Set("_LightArea", pictures.groundLightArea);
        material->Set("_LampColor", track.light.lamps);
        material->Set("_Gloss", gloss);
        return material;
    };
    // Road and land differ only in picture and gloss: 1 for asphalt, 0 for land.
    const MaterialPtr road = ground(*pictures.asphalt, 1);
    const MaterialPtr land = ground(*pictures.ground, 0);
    MaterialPtr barriers = NewMaterial("matte");
    barriers->Set("_MainTex", TextureOf(pictures.barriers, Texture::Wrap::Repeat));
    const MaterialPtr props = NewMaterial("matte");
    MaterialPtr trees = NewMaterial("billboard");
    trees->Set("_MainTex", TextureOf(pictures.trees, Texture::Wrap::Clamp));
    trees->Set("_Cutoff", 0.4f);
    trees->doubleSided = true;

    const auto show = [](SceneObject& parent, std::string name, engine::MeshData data,
                         std::vector<MaterialPtr> materials) -> SceneObject& {
        SceneObject& object = parent.AddChild(std::move(name));
        auto& renderer = object.Add<engine::MeshRenderer>();
        renderer.mesh = MeshOf(std::move(data));
        renderer.materials = std::move(materials);
        renderer.reflected = false;
        return object;
    };

    SceneObject& sections = Object().AddChild("Sections");
    // All sections share these five materials, so a change to one of them shows along the whole
    // track.
    for (std::size_t i = 0; i < track.sections.size(); ++i)
        show(sections, fmt::format("Section{}", i), track.sections[i], {road, land, barriers, props, trees});
    SceneObject& terrain = Object().AddChild("Terrain");
    for (std::size_t i = 0; i < track.terrain.near.size(); ++i)
        show(terrain, fmt::format("Land{}", i), track.terrain.near[i], {land});
    // Distant land is drawn from the shade picture alone, without the ground texture or the lamp
    // light.
    MaterialPtr farLand = NewMaterial("track_ground");
    farLand->Set("_Shade", pictures.groundShade);
    for (std::size_t i = 0; i < track.terrain.far.size(); ++i)
        show(terrain, fmt::format("FarLand{}", i), track.terrain.far[i], {farLand});
    // An empty index list means that the track has no skyline, and no object is made; the sea
    // follows the same rule.
    if (!track.skyline.indices.empty()) {
        MaterialPtr windows = NewMaterial("matte");
        windows->Set("_MainTex", TextureOf(pictures.windows, Texture::Wrap::Repeat));
        show(Object(), "Skyline", track.skyline, {windows});
    }
    if (!track.sea.indices.empty()) show(Object(), "Sea", track.sea, {ground(*pictures.ground, 1)});

    MaterialPtr dome = NewMaterial("sky");
    dome->Set("_MainTex", TextureOf(pictures.sky, Texture::Wrap::Repeat));
    dome->order = 10;
    MaterialPtr hills = NewMaterial("sky");
    hills->order = 9;
    hills->doubleSided = true;
    // The object is remembered because OnLateFrame moves it with the camera.
    sky = &show(Object(), "Sky", track.sky, {dome, hills});
}

// The collision meshes are separate from the drawn ones and get no renderer. Walls and fence have
// a friction of 0.1 against 1 for the ground, so a car scraping along them slides more than it
// grips.
void Track::MakeColliders(const art::Track& track) {
    const auto solid = [&](std::string name, engine::MeshData data, int layer, float friction) {
        auto& collider = Object().AddChild(std::move(name)).Add<engine::MeshCollider>();
        collider.mesh = MeshOf(std::move(data));
        collider.layer = layer;
        collider.friction = friction;
    };
    solid("Ground", track.groundCollider, kTrackGroundLayer, 1);
    solid("Walls", track.wallCollider, kTrackWallLayer, 0.1f);
    solid("Fence", track.fenceCollider, kTrackWallLayer, 0.1f);

    // These boxes are triggers tagged as walls; the solid meshes above do the stopping.
    SceneObject& strips = Object().AddChild("WallTriggers");
    for (std::size_t i = 0; const art::WallStrip& strip : track.wallStrips) {
        SceneObject& object = Place(strips, fmt::format("wall_{}", i++), strip.centre, strip.forward);
        object.tag = "Wall";
        AddTrigger(object, Vec3(0), strip.size, kTrackWallLayer);
    }
}

void Track::MakeMarkers() {
    // Gates reach one unit past the road on each side: a road 12 wide gets a gate 14 wide. With
    // the centre 2 above the placement and a height of 5, a gate spans from -0.5 to 4.5, so its
    // foot lies below the surface.
    const Vec3 gate(layout.width + 2, kGateHeight, kGateDepth);
    const Vec3 gateCentre(0, kGateHeight / 2 - 0.5f, 0);

    SceneObject& gates = Object().AddChild("Checkpoints");
    std::vector<Checkpoint*> chain;
    for (std::size_t i = 0; i < layout.checkpoints.size(); ++i) {
        const art::Placement& at = layout.checkpoints[i];
        SceneObject& object = Place(gates, fmt::format("CP{}", i + 1), at.position, at.forward);
        AddTrigger(object, gateCentre, gate);
        auto& checkpoint = object.Add<Checkpoint>();
        // The last checkpoint of the lap is the start and finish line: of four, that is CP4.
        checkpoint.isStartFinish = i + 1 == layout.checkpoints.size();
        chain.push_back(&checkpoint);
    }
    // The checkpoints form a ring: with four, index 3 links to (3 + 1) % 4 = 0, so a new lap
    // begins at CP1. An empty list skips the loop, and with it the division by zero.
    for (std::size_t i = 0; i < chain.size(); ++i) chain[i]->next = chain[(i + 1) % chain.size()];

    SceneObject& flags = Object().AddChild("Flags");
    // The cast cuts off any fraction, so 12.5 seconds would count as 12.
    const auto seconds = static_cast<int>(FlagSeconds(description));
    std::vector<SpawnFlag*> nodes;
    for (std::size_t i = 0; i < layout.flagNodes.size(); ++i) {
        const art::Placement& at = layout.flagNodes[i];
        auto& node = Place(flags, fmt::format("SF{}", i + 1), at.position, at.forward).Add<SpawnFlag>();
        node.ObjectToSpawn = flag;
        node.isStart = i == 0;
        node.incTimer = seconds;
        nodes.push_back(&node);
    }
    // Unlike the checkpoints, the flags form an open chain, and the last one gets no successor
    // here. Writing i + 1 < size also keeps an empty list from wrapping around below zero.
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) nodes[i]->next = nodes[i + 1];

    SceneObject& resets = Object().AddChild("ResetPoints");
    for (std::size_t i = 0; i < layout.resetPoints.size(); ++i) {
        const art::Placement& at = layout.resetPoints[i];
        SceneObject& object = Place(resets, fmt::format("reset_{}", i), at.position, at.forward);
        object.tag = "ResetPosition";
        // The box uses the gate's width and height but is 3 deep instead of 2.
        AddTrigger(object, gateCentre, {layout.width + 2, kGateHeight, kResetDepth});
    }

    SceneObject& slots = Object().AddChild("StartSlots");
    for (std::size_t i = 0; i < layout.startSlots.size(); ++i) {
        const art::Placement& at = layout.startSlots[i];
        // A slot is only a position and a heading, so it needs no trigger.
        Place(slots, fmt::format("slot_{}", i), at.position, at.forward);
    }
}

void Track::OnLateFrame() {
    // The sky is centred on the camera each frame, so driving never brings it nearer. Only its
    // position follows; its rotation stays.
    if (const engine::Camera* camera = engine::Camera::Main(GetWorld()); camera && sky)
        sky->SetPosition(camera->Object().Position());

    // This client's own car: a copy of another's follows its owner back onto the road.
    const SceneObject* player = GetWorld().Search([](const SceneObject& object) {
        // A car without a VehicleNetwork counts as this client's own.
        const auto* network = object.Get<VehicleNetwork>();
        return object.IsActive() && object.tag == "Player" && object.Get<engine::RigidBody>() &&
               (!network || network->IsMine());
    });
    if (!player) return;
    const Vec3 at = player->Position();
    const engine::Bounds& world = layout.world;
    // There is no upper limit on height, so a jump does not count as leaving. Downwards there is a
    // margin of 4: with a floor at -10, the car is fetched back below -14. The sides have no
    // margin.
    const bool isOutside = at.y < world.min.y - kFallBelow || at.x < world.min.x || at.x > world.max.x ||
                           at.z < world.min.z || at.z > world.max.z;
    if (isOutside) Rescue(*player->Get<engine::RigidBody>());
}

void Track::Rescue(engine::RigidBody& car) const {
    const Vec3 at = car.Object().Position();
    // Distance is measured on the ground plane, so the depth a car has fallen does not affect
    // which point is nearest. Without reset points the search returns the end, and the car stays
    // where it is.
    const auto nearest = std::ranges::min_element(layout.resetPoints, {}, [&](const art::Placement& point) {
        return glm::distance(Vec2(point.position.x, point.position.z), Vec2(at.x, at.z));
    });
    if (nearest == layout.resetPoints.end()) return;
    // Both velocities are cleared, or the car would carry its fall or spin into the new place.
    car.velocity = Vec3(0);
    car.angularVelocity = Vec3(0);
    // The car is set 0.6 above the point, so it settles onto the road instead of starting inside
    // it.
    car.Teleport(nearest->position + engine::kUp * kRescueLift, Facing(nearest->forward));
}

}  // namespace game
