/*
 * Runs a timed loading bar as a routine, one step a frame, and then requests the main menu if a
 * ScenesManager exists.
 */
#include "game/shell/initialize_manager.h"

#include "engine/scene/loading/scene_fields.h"
#include "game/shell/scene_names.h"
#include "game/shell/scenes_manager.h"

namespace game {
namespace {

constexpr float kFillSeconds = 5;

}  // namespace

void InitializeManager::Load(SceneFields& fields) { fields.RequireLink("loadingSlider", loadingSlider); }

Routine InitializeManager::FillSlider() {
    loadingSlider->SetRange(0, kFillSeconds);
    // The slider's range is in seconds, so elapsed time goes in unscaled. The last value set is 5
    // or slightly more.
    for (float elapsed = 0; elapsed < kFillSeconds;) {
        elapsed += Time().frameSeconds;
        loadingSlider->SetValue(elapsed);
        co_await NextFrame();
    }
    if (auto* scenes = ScenesManager::Instance()) scenes->FadeToLevel(kMainMenuScene);
}

}  // namespace game
