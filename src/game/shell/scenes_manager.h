#pragma once

#include <string>
#include <string_view>

#include "engine/ui/animator.h"
#include "engine/ui/graphics/image.h"
#include "game/shell/singleton.h"

namespace game {

/// Changes scenes behind a fade, and carries the boot into the main menu.
///
/// Fields: `DDOLUIObj`, which holds "FadePanel", "LoadingCover" and "LoadingSlider".
class ScenesManager final : public Singleton<ScenesManager> {
public:
    /// Fades to black, loads the scene and fades in, over the next second or two. Dropped while a change is
    /// under way.
    void FadeToLevel(std::string name);
    bool IsSceneEqual(std::string_view name) const;
    /// No change is under way, and the last one has faded in.
    bool IsSettled() const { return !isProccessing && !fadeAnimator->IsMoving(); }

private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

    Routine FillBootBar();
    Routine ChangeScene(std::string name);

    Ref<SceneObject> DDOLUIObj;
    Ref<engine::Animator> fadeAnimator;
    Ref<engine::Image> loadingCover;
    Ref<engine::Image> loadingSlider;
    bool isProccessing = false;
};

}  // namespace game
