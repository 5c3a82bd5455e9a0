/*
 * Runs the achievement panel: it finds the badge rows in the scene and shows each as locked with
 * progress or as complete. `OnCreate` looks up the panel and hides it, `OnFirstFrame` collects the
 * parts of each row, and `UpdateUISettings` fills them from the data store and `kBadges`. Rows and
 * badges are matched by position alone, so the order of the scene's rows must follow the table.
 */
#include "game/menus/achievement_manager.h"

#include "game/data/data_manager.h"
#include "game/menus/achievement_rules.h"
#include "game/menus/main_menu_manager.h"
#include "game/shell/sound_manager.h"
#include "game/shell/text_manager.h"

namespace game {
namespace {

constexpr std::size_t kLockChild = 3;
constexpr std::size_t kCompleteChild = 4;

// Counts from 0 and returns null when the object has too few children, which callers must allow
// for.
SceneObject* ChildAt(SceneObject& parent, std::size_t index) {
    std::size_t i = 0;
    for (SceneObject& child : parent.Children()) {
        if (i++ == index) return &child;
    }
    return nullptr;
}

/// The label of the object's first child.
engine::Label* LabelOf(SceneObject* object) {
    SceneObject* first = object ? ChildAt(*object, 0) : nullptr;
    return first ? first->Get<engine::Label>() : nullptr;
}

}  // namespace

void AchievementManager::Load(SceneFields& fields) {
    Singleton::Load(fields);
    fields.RequireLink("mainMenuUIObj", mainMenuUIObj);
}

void AchievementManager::OnCreate() {
    achievementPanelObj = &RequireChild(*mainMenuUIObj, "AchievementPanel");
    achievementContentsObj = &RequireChild(*achievementPanelObj, "AchievementPanelContents");
    textAchievementDict = Helper::FindTComponentsInChildren<engine::Label>(*achievementPanelObj);
    buttonAchievementDict = Helper::FindTComponentsInChildren<engine::Button>(*achievementPanelObj);
    achievementPanelObj->SetActive(false);
}

void AchievementManager::OnFirstFrame() {
    buttonAchievementDict["back_garage_button"].onClick.Connect(*this,
                                                                [this] { ShowHideAchievementPanel(false); });
    for (SceneObject& row : achievementContentsObj->Children()) {
        SceneObject* lock = ChildAt(row, kLockChild);
        SceneObject* complete = ChildAt(row, kCompleteChild);
        // Missing parts are stored as null and not skipped, so index k means the same row in all
        // four vectors.
        lockObj.emplace_back(lock);
        completeObj.emplace_back(complete);
        lockText.emplace_back(LabelOf(lock));
        completeText.emplace_back(LabelOf(complete));
    }
    // Must follow the loop: with the vectors still empty no badge would be updated.
    UpdateUISettings();
}

void AchievementManager::ShowHideAchievementPanel(bool isShow) {
    if (isShow) {
        // Refreshed before the panel is activated, so it opens with current numbers.
        UpdateUISettings();
    } else if (auto* hub = MainMenuManager::Instance()) {
        hub->ShowHideMainMenuPanel(true, true);
    }
    achievementPanelObj->SetActive(isShow);
    if (auto* sound = SoundManager::Instance()) sound->PlaySFXSound(SFXIndex::Click);
}

void AchievementManager::UpdateUISettings() {
    // Every label, the badges' repeated captions too.
    for (engine::Label* label : Helper::FindComponentsInChildren<engine::Label>(*achievementPanelObj))
        label->text = Text(label->Object().Name());

    // The captions above use each label's object name as the text key and also overwrite the badge
    // labels, so the progress texts have to be written after them. Without a data store only the
    // captions are refreshed.
    auto* data = DataManager::Instance();
    if (!data) return;
    const AchievementData& counters = data->GetAchievementData();
    const int stars = data->GetTotalStar();
    // A scene with fewer rows shows fewer badges.
    for (std::size_t k = 0; k < kBadges.size() && k < lockObj.size(); ++k) {
        const int value = kBadges[k].value(counters, stars);
        const int threshold = kBadges[k].threshold;
        // Reaching the threshold is enough: at a threshold of 250, a value of 250 is complete
        // while 249 stays locked.
        const bool isComplete = value >= threshold;
        if (lockObj[k]) lockObj[k]->SetActive(!isComplete);
        // Written for complete badges too, whose lock object is hidden at that point.
        if (lockText[k]) lockText[k]->text = ProgressText(value, threshold);
        if (completeObj[k]) completeObj[k]->SetActive(isComplete);
        if (completeText[k]) completeText[k]->text = Text("achievement_task_complete_title");
    }
}

}  // namespace game
