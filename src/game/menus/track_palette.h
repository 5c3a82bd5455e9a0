#pragma once

#include <string>

#include "game/prelude.h"

namespace engine {
class Image;
}

namespace game {

/// Paints a track's picture in the light of its own description: its sky, its sun at its height and its
/// ground. Without the description the picture keeps the colours of the scene.
///
/// Fields: `track` (such as "track_0"); `sun` and `ground`, images inside the picture, whose own image is
/// the sky.
class TrackPalette final : public Component {
private:
    void Load(SceneFields& fields) override;
    void OnFirstFrame() override;

    std::string track;
    Ref<engine::Image> sun;
    Ref<engine::Image> ground;
};

}  // namespace game
