#pragma once

#include <chrono>
#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "game/data/account/account_protocol.h"
#include "game/menus/daily_tasks.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/singleton.h"

namespace game {

/// The result of a server-time request, as the purchases number theirs.
enum class ServerTimeCode { DONE, FAILED, NO_CONNECTION, NOT_SIGNED_IN };

/// The daily-task panel of the main menu: the day's six missions with their trophies, the bonus after five,
/// and the time left of the day. The day is measured by the account server's clock, read each time the
/// panel opens; the first reading 24 hours or more after the day's start draws a new day.
///
/// Claims are credited by the data store, and recorded here only once the server holds the credit. They are
/// carried out on the data store, so a claim whose panel or scene has gone is still recorded.
///
/// Fields: `mainMenuUIObj`, which holds "DailyTaskPanel" with "CompleteTaskContents" ("Gold", "Diamond").
class DailyTaskManager final : public Singleton<DailyTaskManager> {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr const auto& taskPrize = DailyMissionCatalog::taskPrize;

    /// Opening asks the server for the time and then shows the day; closing returns to the hub.
    void ShowHideDailyTaskPanel(bool isShow);
    void CheckServerTime();
    /// 0..5 a slot's trophies, 6 the bonus.
    void ClaimReward(int i);
    /// Draws six missions, one draw a frame, and starts the day at the last server time.
    void ResetTask();
    void UpdateUISettings();

    bool IsResetting() const { return isResetTask; }
    bool IsCounting() const { return isUpdateTime; }

private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void InitializeUISettings();
    Routine RequestServerTime();
    void OnServerTime(ServerTimeCode code);
    Routine DrawMissions();
    /// Called by a finished claim while this panel is there.
    void OnClaimed(int prize, UserDataIndex currency, bool isCredited);
    engine::Button& ClaimButton(int i);
    engine::Label& PrizeLabel(int i);

    Ref<SceneObject> mainMenuUIObj;
    ByName<engine::Label> textDailyTaskDict;
    ByName<engine::Button> buttonDailyTaskDict;
    Ref<SceneObject> dailyTaskPanelObj;
    Ref<SceneObject> completeTaskObj;
    std::vector<int> dailyTaskList;
    DailyInstant serverDate{};
    DailyInstant saveDate{};
    std::chrono::seconds currentTime{};
    std::chrono::seconds remainingTime{};
    /// When `serverDate` came, by this device's steady clock: the countdown runs from there.
    Clock::time_point serverDateArrived{};
    bool inProgress = false;
    bool isResetTask = false;
    bool isUpdateTime = false;
};

}  // namespace game
