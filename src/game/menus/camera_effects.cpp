/*
 * Finds the camera effects afresh in the current scene on each call and writes the chosen settings
 * into them; no state is kept, so a newly loaded scene needs its own call.
 */
#include "game/menus/camera_effects.h"

#include "engine/render/background_blur.h"
#include "engine/render/camera.h"
#include "engine/render/motion_blur.h"
#include "engine/render/post_processing.h"
#include "game/shell/scene_lookup.h"

namespace game::CameraEffects {

void SetPostProcessing(const PostProcessingChoice& choice, bool inMainMenu) {
    std::vector<engine::PostProcessing*> effects = Helper::FindTComponentsInScene<engine::PostProcessing>();
    // The menu may show its car through more than one camera; a race grades only its own.
    if (!inMainMenu && effects.size() > 1) effects.resize(1);
    for (engine::PostProcessing* effect : effects) {
        // The grading values are stored even when the effect is turned off.
        effect->SetEnabled(choice.enabled);
        effect->bloom = choice.bloom;
        effect->contrast = choice.contrast;
        effect->brightness = choice.brightness;
    }
}

void SetMotionBlur(bool enabled) {
    if (auto* blur = Helper::FindTComponentInScene<engine::MotionBlur>()) blur->SetEnabled(enabled);
}

void SetBackgroundBlur(bool enabled) {
    engine::Camera* camera = engine::Camera::Main(*engine::World::Current());
    // A missing main camera and a camera without the component both end up as a null blur, which
    // skips the call.
    if (auto* blur = camera ? camera->Object().Get<engine::BackgroundBlur>() : nullptr)
        blur->SetEnabled(enabled);
}

}  // namespace game::CameraEffects
