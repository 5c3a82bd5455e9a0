/*
 * Loads the lap gates and runs the chain of flags to chase. Each SpawnFlag makes its flag on the
 * first frame and hides unless it is the start; a TriggerFlag then passes the chase on through its
 * spawnFlag link.
 */
#include "game/race/course_markers.h"

#include "engine/scene/world.h"

namespace game {

std::function<void(float)> SpawnFlag::addRaceTime;

void Checkpoint::Load(SceneFields& fields) {
    fields.Read("isStartFinish", isStartFinish);
    fields.Link("next", next);
}

void SpawnFlag::Load(SceneFields& fields) {
    fields.Link("ObjectToSpawn", ObjectToSpawn);
    fields.Link("next", next);
    fields.Read("isStart", isStart);
    fields.Read("incTimer", incTimer);
}

void SpawnFlag::OnFirstFrame() {
    const float r = GetWorld().random.Between(-1, 1);
    if (!ObjectToSpawn.description.Is(engine::DataNode::Kind::Null)) {
        SceneObject& flag = GetWorld().loader.Instantiate(ObjectToSpawn, &Object());
        // The node's own point (0.5 r, 0, 0), turned with it: as its child, that is the flag's local place.
        flag.local.position = {0.5f * r, 0, 0};
        flag.local.rotation = Quat(1, 0, 0, 0);
        // Gives the copy its way back to this node; without the link NextFlag does nothing.
        if (auto* trigger = flag.Get<TriggerFlag>()) trigger->spawnFlag = this;
    }
    // Comes after the copy is made, so that the flag, a child, is hidden or shown along with its
    // node.
    Object().SetActive(isStart);
}

void SpawnFlag::ActiveNextFlag() {
    if (addRaceTime) addRaceTime(static_cast<float>(incTimer));
    if (next) next->Object().SetActive(true);
    Object().SetActive(false);
}

void TriggerFlag::NextFlag(bool isEnd) {
    if (!spawnFlag) return;
    if (isEnd) {
        spawnFlag->Object().SetActive(false);
    } else {
        spawnFlag->ActiveNextFlag();
    }
}

}  // namespace game
