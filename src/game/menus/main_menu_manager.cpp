/*
 * Runs the hub of the main menu and the multiplayer panel that opens from it. One table ties each
 * hub button to a test and an opener; the first frame connects the buttons from it, each refresh
 * enables or disables them by it, and a press goes through OpenEntry, which opens the panel and
 * hides the menu. A closing panel brings the menu back through ShowHideMainMenuPanel. Panels and
 * name lookups are gathered in OnCreate, and the later steps depend on them. The hub also keeps
 * the tutorial's current page and the count of exit presses.
 */
#include "game/menus/main_menu_manager.h"

#include <algorithm>
#include <array>

#include "engine/render/text/markup.h"
#include "engine/ui/graphics/image.h"
#include "game/data/data_manager.h"
#include "game/data/profile_manager.h"
#include "game/garage/garage_manager.h"
#include "game/garage/tuneup_manager.h"
#include "game/menus/achievement_manager.h"
#include "game/menus/avatar.h"
#include "game/menus/career_manager.h"
#include "game/menus/daily_task_manager.h"
#include "game/menus/rank_manager.h"
#include "game/menus/setting_manager.h"
#include "game/shell/device_helpers.h"
#include "game/shell/display_helpers.h"
#include "game/shell/message_manager.h"
#include "game/shell/scene_names.h"
#include "game/shell/scenes_manager.h"
#include "game/shell/sound_manager.h"
#include "game/shell/text_manager.h"
#include "platform/storage/preferences.h"

namespace game {
namespace {

// Measured in summed frame times by ExitWindow.
constexpr float kExitWindowSeconds = 5;
constexpr std::string_view kFirstPlayingKey = "first_playing";

// Asks anew at each call, so the entry table can be constant while the answer follows the managers
// that exist at that moment.
template <class Manager>
bool Exists() {
    return Manager::Instance() != nullptr;
}

// This opener and those below use their manager without a null check; they rely on OpenEntry
// having called the entry's test first.
void OpenSettings() { SettingManager::Instance()->ShowHideSettingsPanel(true); }

void OpenCareer() {
    CareerManager::Instance()->ShowHideCareerPanel(true);
    // Career play also switches the data store to single player. The panel opens even when there
    // is no data store to tell.
    if (auto* data = DataManager::Instance()) data->SetGameMode(GameMode::SINGLEPLAYER);
}

void OpenMultiplayer() { MultiplayerManager::Instance()->ShowHideMultiplayerPanel(true); }

void OpenDailyTasks() { DailyTaskManager::Instance()->ShowHideDailyTaskPanel(true); }

void OpenRanking() { RankManager::Instance()->ShowHideRankPanel(true); }

void OpenAchievements() { AchievementManager::Instance()->ShowHideAchievementPanel(true); }

void OpenGarage() { GarageManager::Instance()->ShowHideGaragePanel(true); }

void OpenProfile() { ProfileManager::Instance()->ShowHideProfilePanel(true); }

// Its entry tests HasCar rather than the mere presence of the manager, so the button stays
// disabled until that test passes.
void OpenTuneup() { TuneupManager::Instance()->ShowHideTuneupPanel(true); }

// clang-format off
constexpr std::array kHubEntries{
    HubEntry{"menu_career_button", Exists<CareerManager>, OpenCareer},
    HubEntry{"menu_garage_button", Exists<GarageManager>, OpenGarage},
    HubEntry{"menu_tuneup_button", TuneupManager::HasCar, OpenTuneup},
    HubEntry{"menu_multiplayer_button", Exists<MultiplayerManager>, OpenMultiplayer},
    HubEntry{"menu_daily_task_button", Exists<DailyTaskManager>, OpenDailyTasks},
    HubEntry{"menu_ranking_button", Exists<RankManager>, OpenRanking},
    HubEntry{"menu_achievement_button", Exists<AchievementManager>, OpenAchievements},
    HubEntry{"menu_setting_button", Exists<SettingManager>, OpenSettings},
    HubEntry{"status_profile_button", Exists<ProfileManager>, OpenProfile},
};
// clang-format on

void SetLabels(const ByName<engine::Label>& labels) {
    // The name under which a label is found is also the key of its text, so renaming a label in
    // the scene changes what it shows.
    for (const auto& [name, label] : labels) label->text = Text(name);
}

}  // namespace

std::span<const HubEntry> MainMenuManager::Entries() { return kHubEntries; }

void MainMenuManager::Load(SceneFields& fields) {
    Singleton::Load(fields);
    fields.RequireLink("mainMenuUIObj", mainMenuUIObj);
}

void MainMenuManager::OnCreate() {
    statusPanel = &RequireChild(*mainMenuUIObj, "StatusPanel");
    mainMenuPanel = &RequireChild(*mainMenuUIObj, "MainMenuPanel");
    tutorialPanel = &RequireChild(*mainMenuUIObj, "TutorialPanel");

    textStatusDict = Helper::FindTComponentsInChildren<engine::Label>(*statusPanel);
    textMainMenuDict = Helper::FindTComponentsInChildren<engine::Label>(*mainMenuPanel);
    textTutorialDict = Helper::FindTComponentsInChildren<engine::Label>(*tutorialPanel);
    buttonStatusDict = Helper::FindTComponentsInChildren<engine::Button>(*statusPanel);
    buttonMainMenuDict = Helper::FindTComponentsInChildren<engine::Button>(*mainMenuPanel);
    buttonTutorialDict = Helper::FindTComponentsInChildren<engine::Button>(*tutorialPanel);
    // The order of the children is the order of the pages; page numbers are indices into this
    // list.
    for (SceneObject& page : RequireChild(*tutorialPanel, "TutorialPages").Children())
        tutorialPages.emplace_back(&page);

    ShowHideMainMenuPanel(true, true);
    auto& preferences = Service<platform::Preferences>();
    // Written before the player has seen it: a start that is cut short here does not show it again.
    const bool isFirstStart = !preferences.HasKey(kFirstPlayingKey);
    if (isFirstStart) preferences.SetString(kFirstPlayingKey, "completed");
    tutorialPanel->SetActive(isFirstStart);
    // Runs even when the tutorial stays hidden, so that the pages, dots and arrow buttons agree
    // with page 0.
    ShowTutorialPage(0);
}

void MainMenuManager::OnFirstFrame() {
    if (auto* settings = SettingManager::Instance()) {
        // The garage applies the settings when it shows its first car; until there is one, the hub does, so
        // that a muted game starts muted.
        settings->SaveSettings(false);
        settings->EnableBlurEffect(true);
    }

    for (const HubEntry& entry : kHubEntries) {
        // The prefix of a button's name tells which panel holds it: "status_profile_button" is
        // looked up in the status bar, "menu_career_button" in the menu panel.
        auto& buttons = entry.button.starts_with("status_") ? buttonStatusDict : buttonMainMenuDict;
        // The handler may keep a reference to the entry because the table is a constant that lives
        // as long as the program.
        buttons[entry.button].onClick.Connect(*this, [this, &entry] { OpenEntry(entry); });
    }
    buttonStatusDict["back_garage_button"].onClick.Connect(*this, [this] { ExitGame(); });
    buttonTutorialDict["tutorial_start_close_button"].onClick.Connect(*this, [this] { ShowTutorialPanel(); });
    buttonTutorialDict["tutorial_next_button"].onClick.Connect(*this, [this] { TurnTutorialPage(1); });
    buttonTutorialDict["tutorial_previous_button"].onClick.Connect(*this, [this] { TurnTutorialPage(-1); });
    UpdateUISettings();
}

void MainMenuManager::ShowHideMainMenuPanel(bool isShowStatus, bool isShowMainMenu) {
    statusPanel->SetActive(isShowStatus);
    mainMenuPanel->SetActive(isShowMainMenu);
}

void MainMenuManager::OpenEntry(const HubEntry& entry) {
    // Hiding the menu where nothing opens would leave the player nowhere.
    if (!entry.exists()) return;
    // No click is played here: the multiplayer and rank panels, for example, play it themselves
    // when they are shown or hidden, and a second one would double it.
    entry.open();
    mainMenuPanel->SetActive(false);
}

void MainMenuManager::UpdateUISettings() {
    // This writes a text into every status label, the value labels included, so the name and
    // balances must be filled in afterwards.
    SetLabels(textStatusDict);
    SetLabels(textMainMenuDict);
    SetLabels(textTutorialDict);
    for (const HubEntry& entry : kHubEntries) {
        auto& buttons = entry.button.starts_with("status_") ? buttonStatusDict : buttonMainMenuDict;
        // A button that the scene lacks is skipped. The test is repeated at each refresh, so a
        // button becomes usable once its manager or car is there.
        if (const auto found = buttons.find(entry.button); found != buttons.end())
            found->second->interactable = entry.exists();
    }

    auto* data = DataManager::Instance();
    // Without a data store the hub is still relabelled and its buttons updated, but no player
    // values are filled in.
    if (!data) return;
    ShowAvatar(RequireChild(*statusPanel, "status_avatar_button"), data->IsUserLogin());
    // A name comes from a player, and is drawn as written.
    textStatusDict["status_name_value"].text = engine::EscapeMarkup(data->GetPlayerName());
    textStatusDict["status_trophy_value"].text = data->GetPlayerTrophy();
    textStatusDict["status_coin_value"].text = data->GetPlayerGold();
    textStatusDict["status_diamond_value"].text = data->GetPlayerDiamond();
}

void MainMenuManager::ExitGame() {
    // Only the press that finds the count at 0 starts the window, so a second press neither
    // extends it nor starts another.
    if (exitMsgCount == 0) StartRoutine(ExitWindow(), "ExitWindow");
    ++exitMsgCount;
    // The first press raises the count to 1 and shows the hint; a second one inside the window
    // raises it to 2 and quits. A press after the window has closed finds 0 again and counts as a
    // first.
    if (exitMsgCount == 1) {
        if (auto* messages = MessageManager::Instance())
            messages->ShowMessage(Text("message_exit_application"), 2);
    }
    if (exitMsgCount == 2) Helper::Quit();
    Click();
}

Routine MainMenuManager::ExitWindow() {
    // Waiting a frame first keeps the time of the frame in which the button was pressed out of the
    // sum.
    co_await NextFrame();
    exitTimeLeft = 0;
    while (exitTimeLeft < kExitWindowSeconds) {
        exitTimeLeft += Time().frameSeconds;
        co_await NextFrame();
    }
    // Closes the window. Without this reset the count would stay above 0, and no later press could
    // start a new window or show the hint.
    exitMsgCount = 0;
}

void MainMenuManager::ShowTutorialPanel() {
    tutorialPanel->SetActive(false);
    Click();
}

void MainMenuManager::TurnTutorialPage(int step) {
    // May ask for a page before the first or after the last; ShowTutorialPage limits it.
    ShowTutorialPage(tutorialPage + step);
    Click();
}

void MainMenuManager::ShowTutorialPage(int page) {
    // Kept at 0 or more because clamp needs its upper bound not to lie below the lower one, which
    // an empty page list would break.
    const int last = std::max(int(tutorialPages.size()) - 1, 0);
    // With four pages the last is 3, so a step on from page 3 asks for 4 and stays at 3. There the
    // previous button is shown and the next button hidden; with one page or none, both are hidden.
    tutorialPage = std::clamp(page, 0, last);
    for (std::size_t i = 0; i < tutorialPages.size(); ++i)
        tutorialPages[i]->SetActive(int(i) == tutorialPage);
    if (SceneObject* dots = Helper::FindChildByName(*tutorialPanel, "TutorialDots")) {
        int i = 0;
        for (SceneObject& dot : dots->Children()) {
            // The counter advances only on children that have an image, so decoration without one
            // among the dots does not shift the highlighted dot.
            if (auto* image = dot.Get<engine::Image>())
                image->color = Helper::ToColor(i++ == tutorialPage ? "#18DCFF" : "#2A3148");
        }
    }
    // The arrow buttons are optional in the scene; a missing one is passed over.
    const auto show = [this](std::string_view name, bool shown) {
        if (SceneObject* object = Helper::FindChildByName(*tutorialPanel, name)) object->SetActive(shown);
    };
    show("tutorial_previous_button", tutorialPage > 0);
    show("tutorial_next_button", tutorialPage < last);
}

void MainMenuManager::Click() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySFXSound(SFXIndex::Click);
}

void MultiplayerManager::Load(SceneFields& fields) {
    Singleton::Load(fields);
    fields.RequireLink("mainMenuUIObj", mainMenuUIObj);
}

void MultiplayerManager::OnCreate() {
    multiplayerPanelObj = &RequireChild(*mainMenuUIObj, "MultiplayerPanel");
    textMultiplayerDict = Helper::FindTComponentsInChildren<engine::Label>(*multiplayerPanelObj);
    buttonMultiplayerDict = Helper::FindTComponentsInChildren<engine::Button>(*multiplayerPanelObj);
    // The panel starts closed and waits for the hub to open it.
    multiplayerPanelObj->SetActive(false);
}

void MultiplayerManager::OnFirstFrame() {
    buttonMultiplayerDict["back_multiplayer_button"].onClick.Connect(
        *this, [this] { ShowHideMultiplayerPanel(false); });
    buttonMultiplayerDict["multiplayer_lobby_button"].onClick.Connect(*this, [] {
        if (auto* sound = SoundManager::Instance()) sound->PlaySFXSound(SFXIndex::Click);
        if (auto* scenes = ScenesManager::Instance()) scenes->FadeToLevel(kLobbyScene);
    });
    UpdateUISettings();
}

void MultiplayerManager::UpdateUISettings() { SetLabels(textMultiplayerDict); }

void MultiplayerManager::ShowHideMultiplayerPanel(bool isShow) {
    if (isShow) {
        // Labels are read again at each opening, so a change of texts made while the panel was
        // closed is picked up.
        UpdateUISettings();
    } else if (auto* hub = MainMenuManager::Instance()) {
        // Without a hub in the scene, the panel simply closes.
        hub->ShowHideMainMenuPanel(true, true);
    }
    multiplayerPanelObj->SetActive(isShow);
    if (auto* sound = SoundManager::Instance()) sound->PlaySFXSound(SFXIndex::Click);
}

}  // namespace game
