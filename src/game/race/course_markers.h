#pragma once

#include <functional>

#include "engine/scene/loading/scene_fields.h"
#include "game/prelude.h"

// The markers that a race finds on a track by name: gates round the lap, and flags to chase.
namespace game {

/// A gate across the road. Its object has a trigger box across the road's whole width.
///
/// Fields: `isStartFinish`, `next`.
class Checkpoint final : public Component {
public:
    bool isStartFinish = false;  ///< Only on the last gate, the start/finish line.
    Ref<Checkpoint> next;        ///< The chain closes: the last one's next is the first.

private:
    void Load(SceneFields& fields) override;
};

class TriggerFlag;

/// A place for a flag. On its first frame it puts a copy of `ObjectToSpawn` up to half a metre to either
/// side of itself, then stays shown only if it is where the chase starts.
///
/// Fields: `ObjectToSpawn` (a prefab with a `TriggerFlag`), `next`, `isStart`, `incTimer`.
class SpawnFlag final : public Component {
public:
    /// Called with the seconds that a flag adds to the race's clock. The race connects it; empty, it does
    /// nothing.
    static std::function<void(float seconds)> addRaceTime;

    /// Adds this flag's seconds, shows the next flag and hides this one.
    void ActiveNextFlag();

    engine::Prefab ObjectToSpawn;
    Ref<SpawnFlag> next;  ///< Empty on the last.
    bool isStart = false;
    int incTimer = 0;  ///< Seconds.

private:
    void Load(SceneFields& fields) override;
    void OnFirstFrame() override;
};

/// On the flag itself, which a car drives through.
class TriggerFlag final : public Component {
public:
    /// At the end of the chase it just hides the flag; otherwise the chase moves on.
    void NextFlag(bool isEnd);

    Ref<SpawnFlag> spawnFlag;
};

}  // namespace game
