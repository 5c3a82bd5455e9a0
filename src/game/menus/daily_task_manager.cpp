/*
 * Runs the daily missions by the server's clock. Opening the panel asks the server for the time;
 * OnServerTime compares the answer with the saved start of the day and either refreshes the panel
 * or has DrawMissions pick a new set. Missions, their done and claimed marks and the bonus live in
 * the preferences, which a refresh reads again. A claim passes from ClaimReward to CarryOutClaim,
 * which runs on the data store, and comes back through OnClaimed. The flag isResetTask marks a day
 * being replaced, isUpdateTime lets the countdown run, and inProgress keeps time requests to one
 * at a time.
 */
#include "game/menus/daily_task_manager.h"

#include <fmt/format.h>

#include <array>

#include "engine/core/scope_exit.h"
#include "game/data/account/account_protocol.h"
#include "game/data/data_manager.h"
#include "game/menus/main_menu_manager.h"
#include "game/shell/message_manager.h"
#include "game/shell/sound_manager.h"
#include "game/shell/text_manager.h"
#include "platform/storage/preferences.h"

namespace game {
namespace {

namespace Prefs = DailyTaskPrefs;
using Catalog = DailyMissionCatalog;
using namespace std::chrono_literals;

// Missions are claims 0 to kSlotCount - 1 and the bonus takes the next number. With three slots,
// for example, the bonus would be 3 and claimsUnderWay would have four entries.
constexpr int kBonus = Catalog::kSlotCount;  ///< The claim number of the bonus.
constexpr std::chrono::seconds kDay = 24h;
constexpr float kToastSeconds = 2;
constexpr std::string_view kTrophyIcon = "<sprite=12 color=#FFEB00>";
constexpr std::string_view kGoldIcon = "<sprite=11>";
constexpr std::string_view kDiamondIcon = "<sprite=8 color=#18dcff>";

/// Claims whose credit the server has yet to confirm, by claim number. They outlive the panel, whose next
/// instance must not start them again.
std::array<bool, Catalog::kSlotCount + 1> claimsUnderWay{};

std::string Numbered(std::string_view stem, int i) { return fmt::format("{}{}", stem, i); }

platform::Preferences& Preferences() {
    return engine::World::Current()->services.Get<platform::Preferences>();
}

// A stored value other than 1 counts as gold.
DailyBonus BonusKind() {
    return Preferences().GetInt(Prefs::kReward) == 1 ? DailyBonus::DIAMOND : DailyBonus::GOLD;
}

bool IsSet(std::string_view key) { return Preferences().GetInt(key) == 1; }

/// What tells one day from the next.
std::string DayText() {
    // A change in either part makes another day, so CarryOutClaim can tell whether the missions
    // were redrawn while it waited.
    return Preferences().GetString(Prefs::kServerDate) + " " + Preferences().GetString(Prefs::kTaskNumber);
}

DailyInstant DeviceNow() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

// Writes a full day without asking the server, so that there are missions before the first reply.
// The date goes in last, as OnFirstFrame takes the presence of its key to mean that the rest is
// there.
void StoreFirstDay() {
    auto& preferences = Preferences();
    preferences.SetString(Prefs::kTaskNumber, MissionListText(Catalog::kFirstDay));
    for (int s = 0; s < Catalog::kSlotCount; ++s) {
        preferences.SetInt(Prefs::MissionDone(s), 0);
        preferences.SetInt(Prefs::MissionClaimed(s), 0);
    }
    preferences.SetInt(Prefs::kComplete, 0);
    preferences.SetInt(Prefs::kCompleteClaimed, 0);
    preferences.SetInt(Prefs::kReward, int(DailyBonus::GOLD));
    preferences.SetString(Prefs::kServerDate, DateText(DeviceNow()));
}

void PlaySound(SFXIndex sound) {
    if (auto* sounds = SoundManager::Instance()) sounds->PlaySFXSound(sound);
}

/// The daily panel's failures show their toast alone.
void SilentToast(std::string_view key) {
    if (auto* messages = MessageManager::Instance()) messages->ShowMessage(Text(key), kToastSeconds);
}

/// Credits a claim and records it once the server holds the credit. It runs on the data store, which lives
/// as long as the game; `panel` is told if it is still there.
Routine CarryOutClaim(DataManager& data, int i, int prize, UserDataIndex currency,
                      Ref<DailyTaskManager> panel, std::function<void(DailyTaskManager&, bool)> tell) {
    claimsUnderWay.at(std::size_t(i)) = true;
    // Clears the mark on every way out, including an exception or the routine being destroyed
    // while it waits. A mark left set would block that claim for the rest of the run.
    const engine::ScopeExit release([i] { claimsUnderWay.at(std::size_t(i)) = false; });
    // Taken before the wait, because the missions may be redrawn while the server answers.
    const std::string day = DayText();

    bool isCredited = false;
    // The answer writes to a local that lives in the coroutine's frame, so the reference holds
    // across the waits. If it is never called, the claim counts as failed.
    const auto answer = [&isCredited](bool isStored) { isCredited = isStored; };
    if (currency == UserDataIndex::GOLD) co_await data.CalcPlayerGold(prize, answer);
    if (currency == UserDataIndex::DIAMOND) co_await data.CalcPlayerDiamond(prize, answer);
    if (currency == UserDataIndex::TROPHY) co_await data.CalcPlayerTrophy(prize, answer);

    // A prize of yesterday is paid, but marks nothing of today.
    if (isCredited && DayText() == day)
        Preferences().SetInt(i == kBonus ? std::string(Prefs::kCompleteClaimed) : Prefs::MissionClaimed(i),
                             1);
    // Released before the panel is told, so that a claim that failed can be tapped again there and then.
    claimsUnderWay.at(std::size_t(i)) = false;
    if (panel) tell(*panel, isCredited);
}

}  // namespace

void DailyTaskManager::Load(SceneFields& fields) {
    Singleton::Load(fields);
    fields.RequireLink("mainMenuUIObj", mainMenuUIObj);
}

void DailyTaskManager::OnCreate() {
    dailyTaskPanelObj = &RequireChild(*mainMenuUIObj, "DailyTaskPanel");
    completeTaskObj = &RequireChild(*dailyTaskPanelObj, "CompleteTaskContents");
    // The results of these two lookups are not kept; they run here so that a panel lacking either
    // child comes to light at creation, before UpdateUISettings needs both.
    RequireChild(*completeTaskObj, "Gold");
    RequireChild(*completeTaskObj, "Diamond");
    textDailyTaskDict = Helper::FindTComponentsInChildren<engine::Label>(*dailyTaskPanelObj);
    buttonDailyTaskDict = Helper::FindTComponentsInChildren<engine::Button>(*dailyTaskPanelObj);
    dailyTaskPanelObj->SetActive(false);
}

void DailyTaskManager::OnFirstFrame() {
    if (!Preferences().HasKey(Prefs::kServerDate)) StoreFirstDay();
    InitializeUISettings();
}

void DailyTaskManager::InitializeUISettings() {
    buttonDailyTaskDict["back_garage_button"].onClick.Connect(*this,
                                                              [this] { ShowHideDailyTaskPanel(false); });
    buttonDailyTaskDict["daily_task_complete_claim_button"].onClick.Connect(*this,
                                                                            [this] { ClaimReward(kBonus); });
    for (int s = 0; s < Catalog::kSlotCount; ++s)
        ClaimButton(s).onClick.Connect(*this, [this, s] { ClaimReward(s); });
    // Until the server has told the day, the panel shows its titles and nothing can be claimed.
    for (engine::Label* label : Helper::FindComponentsInChildren<engine::Label>(*dailyTaskPanelObj))
        label->text = Text(label->Object().Name());
    for (int i = 0; i <= kBonus; ++i) ClaimButton(i).interactable = false;
    completeTaskObj->SetActive(false);
}

engine::Button& DailyTaskManager::ClaimButton(int i) {
    return buttonDailyTaskDict[i == kBonus ? std::string("daily_task_complete_claim_button")
                                           : Numbered("mission_task_claim_button_", i)];
}

engine::Label& DailyTaskManager::PrizeLabel(int i) {
    return textDailyTaskDict[i == kBonus ? std::string("daily_task_complete_prize_value")
                                         : Numbered("mission_task_prize_value_", i)];
}

// Opening only starts the request: the missions and the countdown are brought up to date when the
// reply reaches OnServerTime. Closing clears isUpdateTime, so that OnFrame does no more work.
void DailyTaskManager::ShowHideDailyTaskPanel(bool isShow) {
    if (isShow) {
        CheckServerTime();
    } else {
        if (auto* hub = MainMenuManager::Instance()) hub->ShowHideMainMenuPanel(true, true);
        isUpdateTime = false;
    }
    dailyTaskPanelObj->SetActive(isShow);
    PlaySound(SFXIndex::Click);
}

void DailyTaskManager::CheckServerTime() { StartRoutine(RequestServerTime(), "CheckServerTime"); }

Routine DailyTaskManager::RequestServerTime() {
    // The opening and OnFrame can both ask; a second request while one is waiting ends here,
    // without an answer of its own.
    if (inProgress) co_return;
    if (!Helper::CheckConnection()) co_return OnServerTime(ServerTimeCode::NO_CONNECTION);
    auto* data = DataManager::Instance();
    if (!data || !data->IsUserLogin()) co_return OnServerTime(ServerTimeCode::NOT_SIGNED_IN);

    inProgress = true;
    std::optional<DailyInstant> time;
    {
        // The block limits how long the guard holds: inProgress is false again before a DONE
        // answer is handled, and also when the routine leaves early or is destroyed.
        const engine::ScopeExit release([this] { inProgress = false; });
        const platform::HttpReply reply =
            co_await AccountServerProtocol::Send(Helper::URL_SERVER_TIME, std::nullopt);
        // A server that cannot be reached says so, rather than that it refused.
        if (!reply) co_return OnServerTime(ServerTimeCode::NO_CONNECTION);
        const auto fields = AccountServerProtocol::ParseRecord(*reply);
        // An empty record or a date that does not parse leaves the time unset, which is reported
        // as FAILED below.
        if (fields && !fields->empty()) time = ParseDate(fields->front());
    }
    if (!time) co_return OnServerTime(ServerTimeCode::FAILED);
    serverDate = *time;
    // OnFrame adds the time passed since this moment to the server's figure, so the countdown
    // moves without further requests.
    serverDateArrived = Clock::now();
    OnServerTime(ServerTimeCode::DONE);
}

void DailyTaskManager::OnServerTime(ServerTimeCode code) {
    switch (code) {
        case ServerTimeCode::FAILED: return SilentToast("message_failed_upgrade");
        case ServerTimeCode::NO_CONNECTION: return SilentToast("message_connection_failed");
        case ServerTimeCode::NOT_SIGNED_IN: return SilentToast("message_login_first");
        case ServerTimeCode::DONE: break;
    }
    // Closed while the server answered: the next opening asks again, and the countdown stays stopped.
    if (!dailyTaskPanelObj->IsActive()) return;
    auto& preferences = Preferences();
    const std::optional<DailyInstant> saved = ParseDate(preferences.GetString(Prefs::kServerDate));
    // A day that cannot be read, or whose missions cannot, is over.
    if (saved && ParseMissionList(preferences.GetString(Prefs::kTaskNumber))) {
        saveDate = *saved;
        // The first day is dated by the device's clock. One that runs ahead of the server's would make that
        // day last longer than a day, so it starts now by the server's.
        if (saveDate > serverDate) {
            saveDate = serverDate;
            preferences.SetString(Prefs::kServerDate, DateText(saveDate));
        }
        currentTime = serverDate - saveDate;
    } else {
        if (preferences.HasKey(Prefs::kServerDate) && !saved)
            engine::LogWarning("The day's start '{}' cannot be read; a new day begins",
                               preferences.GetString(Prefs::kServerDate));
        // Dated only once its missions are drawn, so that a day left half drawn is not taken for done.
        isResetTask = true;
        saveDate = serverDate;
        currentTime = {};
    }
    // The flag may have been set just above or earlier by OnFrame, so it is tested here, after
    // both branches, and not inside them.
    if (isResetTask) {
        ResetTask();
    } else {
        UpdateUISettings();
    }
}

void DailyTaskManager::OnFrame() {
    if (!isUpdateTime) return;
    const auto sinceReply =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - serverDateArrived);
    // For example, a day that was 20 h old at the reply has, 90 s later, 24 h - 20 h 1 min 30 s =
    // 3 h 58 min 30 s left.
    remainingTime = kDay - (currentTime + sinceReply);
    textDailyTaskDict["reset_task_time_value"].text =
        Text("daily_task_reset_time_title") + "<br><sprite=5>" + CountdownText(remainingTime);
    if (currentTime >= kDay && !isResetTask) {
        Preferences().DeleteKey(Prefs::kServerDate);
        isResetTask = true;
        // Keeps this branch from running again on each frame while the request is out;
        // UpdateUISettings turns the countdown back on.
        isUpdateTime = false;
        CheckServerTime();
    }
}

void DailyTaskManager::ResetTask() {
    // A second reply during a draw would otherwise leave two routines filling the shared
    // dailyTaskList.
    StopRoutines("DrawMissions");
    StartRoutine(DrawMissions(), "DrawMissions");
}

Routine DailyTaskManager::DrawMissions() {
    dailyTaskList.clear();
    // Draws until the slots hold different missions, throwing repeats away: 4, 4, 7 keeps 4 and 7.
    // One draw is made per frame. kMissionCount must be at least kSlotCount, or the loop would not
    // end.
    while (dailyTaskList.size() < std::size_t(Catalog::kSlotCount)) {
        const int drawn = GetWorld().random.Index(Catalog::kMissionCount);
        if (std::ranges::find(dailyTaskList, drawn) == dailyTaskList.end()) dailyTaskList.push_back(drawn);
        co_await NextFrame();
    }

    auto& preferences = Preferences();
    for (int s = 0; s < Catalog::kSlotCount; ++s) {
        preferences.SetInt(Prefs::MissionDone(s), 0);
        preferences.SetInt(Prefs::MissionClaimed(s), 0);
    }
    MissionList missions{};
    std::ranges::copy(dailyTaskList, missions.begin());
    preferences.SetString(Prefs::kTaskNumber, MissionListText(missions));
    preferences.SetInt(Prefs::kComplete, 0);
    preferences.SetInt(Prefs::kCompleteClaimed, 0);
    // Gives 0 or 1, which BonusKind reads back as gold or diamond.
    preferences.SetInt(Prefs::kReward, GetWorld().random.Index(2));
    preferences.SetString(Prefs::kServerDate, DateText(serverDate));
    saveDate = serverDate;
    currentTime = {};
    if (auto* data = DataManager::Instance()) data->SetPlayerDailyWatch(0);
    UpdateUISettings();
    isResetTask = false;
}

void DailyTaskManager::UpdateUISettings() {
    for (engine::Label* label : Helper::FindComponentsInChildren<engine::Label>(*dailyTaskPanelObj))
        label->text = Text(label->Object().Name());
    auto& preferences = Preferences();
    const std::optional<MissionList> missions = ParseMissionList(preferences.GetString(Prefs::kTaskNumber));
    // Without readable missions the panel keeps its titles and the countdown is not started.
    if (!missions) return;
    const DailyBonus bonus = BonusKind();

    int done = 0;
    for (int s = 0; s < Catalog::kSlotCount; ++s) {
        // Here s is the slot and k the mission in it. If slot 0 holds mission 7, the text is
        // daily_task_mission_7 and the prize is entry 7 of taskPrize, while the done and claimed
        // marks go by slot 0.
        const int k = (*missions)[std::size_t(s)];
        const bool isDone = IsSet(Prefs::MissionDone(s));
        const bool isClaimed = IsSet(Prefs::MissionClaimed(s));
        done += isDone ? 1 : 0;
        textDailyTaskDict[Numbered("mission_task_quest_value_", s)].text =
            Text(Numbered("daily_task_mission_", k));
        PrizeLabel(s).text = isClaimed ? Text("daily_task_mission_claimed")
                                       : fmt::format("{}{}", kTrophyIcon, taskPrize.at(std::size_t(k)));
        // The mark for a claim under way keeps a refresh, such as that of a reopened panel, from
        // enabling a button whose credit is still pending.
        ClaimButton(s).interactable = isDone && !isClaimed && !claimsUnderWay.at(std::size_t(s));
    }
    // A refresh also unlocks the bonus: ClaimReward reads this stored flag and does not count the
    // missions itself. Claimed missions still count as done, so claiming one does not lower the
    // total.
    if (done >= Catalog::kBonusAfter) preferences.SetInt(Prefs::kComplete, 1);

    const bool isBonusClaimed = IsSet(Prefs::kCompleteClaimed);
    const bool isDiamond = bonus == DailyBonus::DIAMOND;
    PrizeLabel(kBonus).text =
        isBonusClaimed ? Text("daily_task_mission_claimed")
        : isDiamond    ? fmt::format("{}~{}", Catalog::kDiamondBonusLow, Catalog::kDiamondBonusHigh)
                       : fmt::format("{}~{}", Catalog::kGoldBonusLow, Catalog::kGoldBonusHigh);
    ClaimButton(kBonus).interactable =
        IsSet(Prefs::kComplete) && !isBonusClaimed && !claimsUnderWay.at(std::size_t(kBonus));
    completeTaskObj->SetActive(true);
    RequireChild(*completeTaskObj, "Gold").SetActive(!isDiamond);
    RequireChild(*completeTaskObj, "Diamond").SetActive(isDiamond);
    isUpdateTime = true;
}

void DailyTaskManager::ClaimReward(int i) {
    auto& preferences = Preferences();
    const std::optional<MissionList> missions = ParseMissionList(preferences.GetString(Prefs::kTaskNumber));
    auto* data = DataManager::Instance();
    if (!missions || !data || i < 0 || i > kBonus || claimsUnderWay.at(std::size_t(i))) return;
    const bool isBonus = i == kBonus;
    // Eligibility is read from the preferences again, not from the state of the button.
    const bool isClaimable = isBonus ? IsSet(Prefs::kComplete) && !IsSet(Prefs::kCompleteClaimed)
                                     : IsSet(Prefs::MissionDone(i)) && !IsSet(Prefs::MissionClaimed(i));
    if (!isClaimable) return;
    if (!Helper::CheckConnection()) return SilentToast("message_connection_failed");
    if (!data->IsUserLogin()) return SilentToast("message_login_first");

    int prize = 0;
    UserDataIndex currency = UserDataIndex::TROPHY;
    if (!isBonus) {
        prize = taskPrize.at(std::size_t((*missions)[std::size_t(i)]));
    } else if (BonusKind() == DailyBonus::DIAMOND) {
        currency = UserDataIndex::DIAMOND;
        // Index(n) gives 0 to n - 1, so the + 1 makes the upper end reachable: for a range of 10
        // to 20 the call would be Index(11) and the prize 10 + 0 up to 10 + 10.
        prize = Catalog::kDiamondBonusLow +
                GetWorld().random.Index(Catalog::kDiamondBonusHigh - Catalog::kDiamondBonusLow + 1);
    } else {
        currency = UserDataIndex::GOLD;
        prize = Catalog::kGoldBonusLow +
                GetWorld().random.Index(Catalog::kGoldBonusHigh - Catalog::kGoldBonusLow + 1);
    }
    // Disabled at once so that a second tap does nothing; the refresh in OnClaimed enables it
    // again if the credit failed.
    ClaimButton(i).interactable = false;
    data->StartRoutine(CarryOutClaim(*data, i, prize, currency, this,
                                     [prize, currency](DailyTaskManager& panel, bool isCredited) {
                                         panel.OnClaimed(prize, currency, isCredited);
                                     }));
}

// The refresh comes before the exit for a failure, because a failed claim needs its button back.
// During a redraw it is skipped, as DrawMissions ends with a refresh of its own.
void DailyTaskManager::OnClaimed(int prize, UserDataIndex currency, bool isCredited) {
    // A closed panel is refreshed when it opens.
    if (dailyTaskPanelObj->IsActiveSelf() && !isResetTask) UpdateUISettings();
    if (!isCredited) return SilentToast("message_claim_failed");

    std::string_view icon = kTrophyIcon;
    if (currency == UserDataIndex::GOLD) icon = kGoldIcon;
    if (currency == UserDataIndex::DIAMOND) icon = kDiamondIcon;
    if (auto* hub = MainMenuManager::Instance()) hub->UpdateUISettings();
    if (auto* messages = MessageManager::Instance())
        messages->ShowMessage(fmt::format("{},    {}+{}", Text("daily_task_mission_claimed"), icon, prize),
                              kToastSeconds);
    PlaySound(SFXIndex::Success);
}

}  // namespace game
