#pragma once

#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/singleton.h"

namespace game {

/// The achievement panel of the main menu: eighteen badges, each either locked with the player's progress in
/// percent or complete. It only shows the data store's counters, read afresh at each refresh; it grants and
/// stores nothing.
///
/// Fields: `mainMenuUIObj`, which holds "AchievementPanel" with "AchievementPanelContents", whose children
/// are the badge rows in badge order. A row's child 3 is its lock and child 4 its completion mark, each with
/// a label as its child 0.
class AchievementManager final : public Singleton<AchievementManager> {
public:
    /// Opening refreshes the badges; closing returns to the hub.
    void ShowHideAchievementPanel(bool isShow);
    void UpdateUISettings();

private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;

    Ref<SceneObject> mainMenuUIObj;
    ByName<engine::Label> textAchievementDict;
    ByName<engine::Button> buttonAchievementDict;
    Ref<SceneObject> achievementPanelObj;
    Ref<SceneObject> achievementContentsObj;
    std::vector<Ref<SceneObject>> lockObj, completeObj;
    std::vector<Ref<engine::Label>> lockText, completeText;
};

}  // namespace game
