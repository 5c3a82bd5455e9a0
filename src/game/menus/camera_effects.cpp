#include "game/menus/camera_effects.h"

#include "engine/core/log.h"

namespace game::CameraEffects {

// The cameras carry no image effects yet; the settings are kept and reach them once they do.
void SetPostProcessing(const PostProcessingChoice& choice, bool inMainMenu) {
    engine::LogInfo("No post-processing to set (on {}, bloom {}, in the menu {})", choice.enabled,
                    choice.bloom, inMainMenu);
}

void SetMotionBlur(bool enabled) { engine::LogInfo("No motion blur to set ({})", enabled); }

void SetBackgroundBlur(bool enabled) { engine::LogInfo("No background blur to set ({})", enabled); }

}  // namespace game::CameraEffects
