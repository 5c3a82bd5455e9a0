#pragma once

#include <span>
#include <string_view>

#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/singleton.h"

namespace game {

/// One button of the hub and the panel that it opens.
struct HubEntry {
    std::string_view button;
    /// Whether the panel's manager is in the scene. A button without one is shown disabled, so that the
    /// player is never left on a hidden menu.
    bool (*exists)();
    /// The menu panel then makes way for the opened panel; the status bar stays.
    void (*open)();
};

/// The hub of the main menu: the status bar with the balances, the menu panel whose buttons open every other
/// panel of the scene, and the tutorial that the first start shows.
///
/// Every panel of the scene opens through its manager's `ShowHide<X>Panel(true)` and, closing, calls
/// `ShowHideMainMenuPanel(true, true)`.
///
/// Fields: `mainMenuUIObj`, which holds "StatusPanel", "MainMenuPanel" and "TutorialPanel".
class MainMenuManager final : public Singleton<MainMenuManager> {
public:
    static std::span<const HubEntry> Entries();

    void ShowHideMainMenuPanel(bool isShowStatus, bool isShowMainMenu);
    /// Relabels the hub and shows the player's name, avatar and balances. Other screens call it after a
    /// change.
    void UpdateUISettings();
    /// Press twice within 5 seconds to quit.
    void ExitGame();
    /// The entry's panel, when its manager is in the scene.
    void OpenEntry(const HubEntry& entry);
    /// Closes the tutorial.
    void ShowTutorialPanel();
    /// Turns the tutorial's pages by `step`.
    void TurnTutorialPage(int step);

    int ExitPresses() const { return exitMsgCount; }
    int TutorialPage() const { return tutorialPage; }

private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;

    void ShowTutorialPage(int page);
    Routine ExitWindow();
    void Click();

    Ref<SceneObject> mainMenuUIObj;
    ByName<engine::Label> textStatusDict, textMainMenuDict, textTutorialDict;
    ByName<engine::Button> buttonStatusDict, buttonMainMenuDict, buttonTutorialDict;
    Ref<SceneObject> statusPanel, mainMenuPanel, tutorialPanel;
    std::vector<Ref<SceneObject>> tutorialPages;
    int tutorialPage = 0;
    int exitMsgCount = 0;
    float exitTimeLeft = 0;  ///< Seconds since the exit window opened.
};

/// The multiplayer panel of the main menu: what online play offers, and the way into the lobby.
///
/// Fields: `mainMenuUIObj`, which holds "MultiplayerPanel".
class MultiplayerManager final : public Singleton<MultiplayerManager> {
public:
    void ShowHideMultiplayerPanel(bool isShow);
    void UpdateUISettings();

private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;

    Ref<SceneObject> mainMenuUIObj;
    ByName<engine::Label> textMultiplayerDict;
    ByName<engine::Button> buttonMultiplayerDict;
    Ref<SceneObject> multiplayerPanelObj;
};

}  // namespace game
