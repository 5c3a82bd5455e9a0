#pragma once

#include <deque>
#include <vector>

#include "game/prelude.h"

namespace game {

/// Builds the garage's cars before the player browses onto them. A car builds its body, its wheels and its
/// look the first time that it is shown, which takes longer than a tap should; so the cars either side of the
/// shown one are shown for an instant, between two frames, once the player has looked at the shown one for a
/// moment, one every other frame; in the frame between, the renderer prepares it for drawing, sending its
/// meshes and textures and building its shaders, which would otherwise wait for the tap.
/// Each car is built once and kept, so browsing later costs only the showing.
class CarWarmer {
public:
    /// Of the shown car, whose neighbours come next.
    void Shown(const std::vector<Ref<SceneObject>>& cars, int index);
    /// Builds one waiting car, if any, once the shown one has stood for a while.
    void Step(const std::vector<Ref<SceneObject>>& cars, float frameSeconds);

private:
    std::vector<bool> built;
    std::deque<int> waiting;
    Ref<SceneObject> unprepared;  ///< Built in the last frame, for the renderer to prepare in this one.
    float shownSeconds = 0;
};

}  // namespace game
