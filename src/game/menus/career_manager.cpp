/*
 * Runs the career panel in two steps, a track list and then a mode list. Buttons and labels are
 * collected by object name at creation, wired on the first frame, and then addressed through names
 * ending in the track or mode number. Choosing a card stores the track here and in the data store;
 * a mode button adds the mode and game state and fades to the scene. UpdateUISettings redraws the
 * cards from the stored records, on the first frame, at each opening and after a purchase.
 */
#include "game/menus/career_manager.h"

#include <fmt/format.h>

#include <ranges>

#include "engine/ui/graphics/icon.h"
#include "engine/ui/graphics/image.h"
#include "game/data/data_manager.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/race_link.h"
#include "game/menus/setting_manager.h"
#include "game/shell/display_helpers.h"
#include "game/shell/message_manager.h"
#include "game/shell/scenes_manager.h"
#include "game/shell/sound_manager.h"
#include "game/shell/text_manager.h"

namespace game {
namespace {

// Both the limit on star images coloured per card and the factor behind the total: 8 tracks would
// give 40 stars.
constexpr int kStarsPerTrack = 5;
constexpr std::string_view kStarColor = "#FFE100";
constexpr std::string_view kHelpShownColor = "#F05D5D";

std::string Numbered(std::string_view stem, int i) { return fmt::format("{}{}", stem, i); }

int CountChildren(const SceneObject& object) { return int(std::ranges::distance(object.Children())); }

void PlaySound(SFXIndex sound) {
    if (auto* sounds = SoundManager::Instance()) sounds->PlaySFXSound(sound);
}

void EnableBlur() {
    if (auto* settings = SettingManager::Instance()) settings->EnableBlurEffect(true);
}

}  // namespace

void CareerManager::Load(SceneFields& fields) {
    Singleton::Load(fields);
    fields.RequireLink("mainMenuUIObj", mainMenuUIObj);
}

// The later methods rely on the two dictionaries filled here, so this must run before the buttons
// are wired. The panel then stays hidden until ShowHideCareerPanel opens it.
void CareerManager::OnCreate() {
    careerPanelObj = &RequireChild(*mainMenuUIObj, "CareerPanel");
    trackMapObj = &RequireChild(*careerPanelObj, "TrackMaps");
    trackMapModeObj = &RequireChild(*careerPanelObj, "TrackMapsMode");
    textCareerDict = Helper::FindTComponentsInChildren<engine::Label>(*careerPanelObj);
    buttonCareerDict = Helper::FindTComponentsInChildren<engine::Button>(*careerPanelObj);
    careerPanelObj->SetActive(false);
}

void CareerManager::OnFirstFrame() {
    InitializeUISettings();
    UpdateUISettings();
}

void CareerManager::InitializeUISettings() {
    // The counts come from the scene's children, so the numbered names must run from 0 to one
    // below the count, with a lock, help button and popup for each card.
    trackCount = CountChildren(*trackMapObj);
    modeCount = CountChildren(*trackMapModeObj);
    for (int i = 0; i < trackCount; ++i) {
        buttonCareerDict[Numbered("track_map_button_", i)].onClick.Connect(*this,
                                                                           [this, i] { LoadCareerTrack(i); });
        buttonCareerDict[Numbered("track_lock_button_", i)].onClick.Connect(*this,
                                                                            [this, i] { BuyTrack(i); });
        buttonCareerDict[Numbered("track_help_button_", i)].onClick.Connect(*this,
                                                                            [this, i] { ShowHideHelp(i); });
        // The popup is the parent of its text label; hiding it here makes the first press of the
        // help button open it.
        textCareerDict[Numbered("track_help_popup_value_", i)].Object().Parent()->SetActive(false);
    }
    for (int m = 0; m < modeCount; ++m) {
        buttonCareerDict[Numbered("track_map_mode_button_", m)].onClick.Connect(
            *this, [this, m] { LoadCareerMode(m); });
    }
    buttonCareerDict["back_garage_button"].onClick.Connect(*this, [this] { ShowHideCareerPanel(false); });
}

// The order matters: the loop overwrites every label with the text for its object's name, so the
// figures below have to be written after it.
void CareerManager::UpdateUISettings() {
    // Every label, the cards' repeated captions too.
    for (engine::Label* label : Helper::FindComponentsInChildren<engine::Label>(*careerPanelObj))
        label->text = Text(label->Object().Name());
    auto* data = DataManager::Instance();
    if (!data) return;

    const engine::Color starColor = Helper::ToColor(kStarColor);
    for (int i = 0; i < trackCount; ++i) {
        const MapData& record = data->GetMapData(i);
        textCareerDict[Numbered("track_best_score_value_", i)].text = fmt::format("{} DP", record.bestScore);
        textCareerDict[Numbered("track_lock_value_", i)].text =
            fmt::format("<sprite=11>{}<br>{}", record.price, Text("track_locked_title"));

        const int stars = DataManager::CalculateStar(i, record.bestScore);
        SceneObject& starImages =
            RequireChild(RequireChild(*trackMapObj, Numbered("track_map_", i)), "StarImages");
        // With 3 stars, images 0 to 2 take kStarColor and 3 and 4 stay white. A best score of 0
        // keeps them all white, whatever CalculateStar returns.
        int k = 0;
        for (SceneObject& star : starImages.Children() | std::views::take(kStarsPerTrack)) {
            const engine::Color color = k < stars && record.bestScore > 0 ? starColor : engine::kWhite;
            if (auto* image = star.Get<engine::Image>()) image->color = color;
            if (auto* icon = star.Get<engine::Icon>()) icon->color = color;
            ++k;
        }

        // The lock lies over the card and takes its presses.
        buttonCareerDict[Numbered("track_lock_button_", i)].Object().SetActive(!record.unlocked);
        buttonCareerDict[Numbered("track_map_button_", i)].interactable = record.unlocked;
        textCareerDict[Numbered("track_help_popup_value_", i)].text = DataManager::GetTrackHelpScore(i);
    }
    textCareerDict["career_total_star_value"].text =
        fmt::format("<sprite=9 color=#FFE100>{}/{}", data->GetTotalStar(), trackCount * kStarsPerTrack);
    textCareerDict["career_total_score_value"].text =
        fmt::format("{} : {}", Text("rank_header_score_title"), data->GetPlayerBestScore());
}

// Opening refreshes the cards before the panel becomes active, so old figures are not seen. The
// blur and the click sound apply both ways.
void CareerManager::ShowHideCareerPanel(bool isShow) {
    if (isShow) {
        UpdateUISettings();
        SetActiveTrackMapObj(true);
    } else if (auto* hub = MainMenuManager::Instance()) {
        hub->ShowHideMainMenuPanel(true, true);
    }
    careerPanelObj->SetActive(isShow);
    EnableBlur();
    Click();
}

void CareerManager::SetActiveTrackMapObj(bool isActive) {
    RequireChild(*careerPanelObj, "TrackMapScrollView").SetActive(isActive);
    RequireChild(*careerPanelObj, "TrackMapModeScrollView").SetActive(!isActive);
}

void CareerManager::LoadCareerTrack(int index) {
    auto* data = DataManager::Instance();
    // The range test comes before the record is fetched, so a bad index does not reach GetMapData.
    if (!data || index < 0 || index >= trackCount || !data->GetMapData(index).unlocked) return;
    trackIndex = index;
    data->SetMapIndex(index);
    // This label is optional, hence find: a panel without it still goes on to the mode list.
    if (const auto chosen = textCareerDict.find("career_chosen_track_value"); chosen != textCareerDict.end())
        chosen->second->text = Text(Numbered("track_map_title_", index));
    SetActiveTrackMapObj(false);
    Click();
}

void CareerManager::LoadCareerMode(int mapIndex) {
    if (auto* data = DataManager::Instance()) {
        // Mode and state are stored before the fade begins, so that the race scene finds them set.
        data->SetMapMode(MapMode(mapIndex));
        data->SetGameState(GameState::PRE_START);
    }
    RaceLink::ShowInterstitial();
    if (auto* scenes = ScenesManager::Instance()) scenes->FadeToLevel(CareerScene(trackIndex));
    Click();
}

void CareerManager::BuyTrack(int mapIndex) {
    auto* data = DataManager::Instance();
    if (!data) return;
    // The outcome arrives through the callback. DONE refreshes both this panel and the hub; the
    // three listed failures give a toast and a sound and leave the cards as they are, and other
    // codes pass silently.
    StartRoutine(data->BuyTrack(mapIndex, [this](TransactionResultCode code) {
        switch (code) {
            case TransactionResultCode::DONE:
                Toast("message_success_buy");
                UpdateUISettings();
                if (auto* hub = MainMenuManager::Instance()) hub->UpdateUISettings();
                PlaySound(SFXIndex::Success);
                break;
            case TransactionResultCode::REFUSED:
                Toast("message_failed_upgrade");
                PlaySound(SFXIndex::Failure);
                break;
            case TransactionResultCode::NO_CONNECTION:
                Toast("message_connection_failed");
                PlaySound(SFXIndex::Failure);
                break;
            case TransactionResultCode::NOT_SIGNED_IN:
                Toast("message_login_first");
                PlaySound(SFXIndex::Failure);
                break;
            default: break;
        }
    }));
}

void CareerManager::ShowHideHelp(int i) {
    SceneObject& popup = *textCareerDict[Numbered("track_help_popup_value_", i)].Object().Parent();
    // The popup's own flag is read and inverted: a hidden popup is shown and its button tinted, a
    // shown one is hidden and its button turns white again.
    const bool isShown = !popup.IsActiveSelf();
    popup.SetActive(isShown);
    if (auto* image = buttonCareerDict[Numbered("track_help_button_", i)].Object().Get<engine::Image>())
        image->color = isShown ? Helper::ToColor(kHelpShownColor) : engine::kWhite;
    Click();
}

void CareerManager::Click() { PlaySound(SFXIndex::Click); }

}  // namespace game
