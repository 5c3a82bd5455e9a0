#pragma once

#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/singleton.h"

namespace game {

/// The career panel of the main menu: a card for each track with its best score, its stars and, while it
/// is locked, its price; then the list of race modes, whose buttons start the race.
///
/// Fields: `mainMenuUIObj`, which holds "CareerPanel" with "TrackMaps" (the cards) and "TrackMapsMode" (the
/// mode buttons, in the order of `MapMode`).
class CareerManager final : public Singleton<CareerManager> {
public:
    /// Opening refreshes the cards and starts on the track list; closing returns to the hub.
    void ShowHideCareerPanel(bool isShow);
    /// A card: chooses the track and shows the modes. A locked track cannot be chosen; its lock buys it.
    void LoadCareerTrack(int index);
    /// A mode button: the race set-up, an interstitial and the track's scene.
    void LoadCareerMode(int mapIndex);
    void BuyTrack(int mapIndex);
    void ShowHideHelp(int i);
    /// The track list when true, the mode list when false.
    void SetActiveTrackMapObj(bool isActive);
    void UpdateUISettings();

    int TrackCount() const { return trackCount; }
    int ChosenTrack() const { return trackIndex; }

private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;

    void InitializeUISettings();
    void Click();

    Ref<SceneObject> mainMenuUIObj;
    ByName<engine::Label> textCareerDict;
    ByName<engine::Button> buttonCareerDict;
    Ref<SceneObject> careerPanelObj;
    Ref<SceneObject> trackMapObj;
    Ref<SceneObject> trackMapModeObj;
    int trackCount = 0;
    int modeCount = 0;
    int trackIndex = 0;
};

}  // namespace game
