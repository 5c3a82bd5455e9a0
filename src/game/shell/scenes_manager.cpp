/*
 * Runs scene changes as routines that play out over many frames. The first frame starts either the
 * boot bar, which ends by asking for the main menu, or a direct change to the development scene.
 * Both paths meet in `ChangeScene`, where `isProccessing` admits one change at a time. A listener
 * on the world's scene-loaded event starts the music when the main menu arrives.
 */
#include "game/shell/scenes_manager.h"

#include <cstdlib>

#include "game/shell/game_config.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/scene_names.h"
#include "game/shell/sound_manager.h"

namespace game {
namespace {

constexpr float kBootFillSeconds = 3;
constexpr float kFadeSeconds = 1;
constexpr std::string_view kFadeIn = "FadeIn";

}  // namespace

void ScenesManager::FadeToLevel(std::string name) { StartRoutine(ChangeScene(std::move(name))); }

bool ScenesManager::IsSceneEqual(std::string_view name) const { return GetWorld().SceneName() == name; }

void ScenesManager::Load(SceneFields& fields) {
    Singleton::Load(fields);
    fields.RequireLink("DDOLUIObj", DDOLUIObj);
}

// Stands in for the base's creation step, so `_persistent` has no effect here. `DDOLUIObj` must
// already be linked by `Load`.
void ScenesManager::OnCreate() {
    fadeAnimator = &RequireChild<engine::Animator>(*DDOLUIObj, "FadePanel");
    loadingCover = &RequireChild<engine::Image>(*DDOLUIObj, "LoadingCover");
    loadingSlider = &RequireChild<engine::Image>(*DDOLUIObj, "LoadingSlider");
}

void ScenesManager::OnEnable() {
    GetWorld().onSceneLoaded.Connect(*this, [](const std::string& name) {
        if (name != kMainMenuScene) return;
        if (auto* sound = SoundManager::Instance()) sound->GenerateRandomBGM();
    });
}

void ScenesManager::OnDisable() { GetWorld().onSceneLoaded.Disconnect(this); }

void ScenesManager::OnFirstFrame() {
    const std::string& developmentScene = Service<GameConfig>().developmentScene;
    StartRoutine(developmentScene.empty() ? FillBootBar() : ChangeScene(developmentScene));
}

Routine ScenesManager::FillBootBar() {
    for (float elapsed = 0; elapsed < kBootFillSeconds;) {
        elapsed += Time().frameSeconds;
        // Half the time gives half the bar: 1.5 s of 3 s fills 0.5.
        loadingSlider->SetFillAmount(elapsed / kBootFillSeconds);
        co_await NextFrame();
    }
    FadeToLevel(kMainMenuScene);
}

// Takes the name by value, since the routine outlives the call that started it.
Routine ScenesManager::ChangeScene(std::string name) {
    // Reads and sets the flag in one step, so a second request ends before it touches the fade.
    if (std::exchange(isProccessing, true)) co_return;
    fadeAnimator->SetBool(kFadeIn, false);
    // Lets the fade finish, so that the load starts behind it.
    co_await Seconds(kFadeSeconds);

    const auto load = GetWorld().loader.Load(name);
    while (!load->isDone) {
        // A full bar that emptied for the two frames of a quick load would only flicker.
        if (load->progress > 0) loadingSlider->SetFillAmount(load->progress / engine::SceneLoad::kPrepared);
        co_await NextFrame();
    }
    // After a failed load the player is still in the old scene, but the boot scene is no place to stay.
    if (!load->error.empty() && Helper::IsInitializeScene()) GetWorld().RequestQuit(EXIT_FAILURE);

    // Reached after a failed load too; otherwise the screen would stay faded out and the flag
    // would block later changes.
    loadingSlider->SetFillAmount(1);
    loadingCover->Object().Parent()->SetActive(false);
    fadeAnimator->SetBool(kFadeIn, true);
    isProccessing = false;
}

}  // namespace game
