#pragma once

#include "engine/ui/controls/slider.h"
#include "game/prelude.h"

namespace game {

/// The boot scene's own loader: it fills a slider for five seconds and then asks for the main menu. Normally
/// `ScenesManager` has asked first.
///
/// Fields: `loadingSlider`.
class InitializeManager final : public Component {
private:
    void Load(SceneFields& fields) override;
    void OnFirstFrame() override { StartRoutine(FillSlider()); }

    Routine FillSlider();

    Ref<engine::Slider> loadingSlider;
};

}  // namespace game
