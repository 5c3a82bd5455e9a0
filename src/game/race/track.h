#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "art/tracks/track_layout.h"
#include "engine/scene/loading/scene_fields.h"
#include "game/prelude.h"

namespace art {
struct Track;
}

namespace engine {
class RigidBody;
}

namespace game {

/// The collider layers of a track.
inline constexpr int kTrackGroundLayer = 0;
inline constexpr int kTrackWallLayer = 8;

/// Generates a track from its description while the scene loads, and builds it into children: renderers,
/// the ground, the barriers and an outer fence, and the markers that a race finds by name and tag:
/// `Checkpoints/CP1..n`, `Flags/SF1..12`, `ResetPoints` (tagged "ResetPosition"), wall triggers (tagged
/// "Wall") and `StartSlots/slot_0..3`. It gives its `Course` the centre line, sets the sun and the air of
/// its own `Light` and `Environment` (in its children), keeps the sky round the eye, and puts a car that
/// falls out of the world back on the road.
///
/// Fields: `description`, the name of "tracks/NAME.yaml"; `car`, an object to put on the first start slot;
/// `flag`, the prefab of a flag (by default race/flag).
class Track final : public Component {
public:
    const art::TrackLayout& Layout() const { return layout; }

private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;
    void OnLateFrame() override;

    void Show(const art::Track& track);
    void MakeColliders(const art::Track& track);
    void MakeMarkers();
    void Rescue(engine::RigidBody& car) const;

    std::string description;
    Ref<SceneObject> car;
    engine::Prefab flag;
    std::shared_ptr<std::optional<art::Track>> built;
    std::shared_future<void> building;
    art::TrackLayout layout;
    Ref<SceneObject> sky;
};

}  // namespace game
