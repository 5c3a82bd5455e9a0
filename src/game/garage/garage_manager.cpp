/*
 * Finds the garage's panels and controls in the scene, connects the buttons to their actions and
 * runs the garage from frame to frame. `Load` takes the scene's links, `OnCreate` looks up
 * everything beneath them, and `OnFirstFrame` then binds the buttons and puts the starting car on
 * show; each step relies on the one before. A tap on a menu button ends in `SetGaragePanel`, which
 * switches the panels. `tempIndex` and `tempSubIndex` carry the open editor and its part from that
 * tap to the views and edits.
 */
#include "game/garage/garage_manager.h"

#include <array>

#include "engine/scene/loading/scene_fields.h"
#include "game/data/data_manager.h"
#include "game/garage/garage_rules.h"
#include "game/menus/admob_manager.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/setting_manager.h"
#include "game/shell/sound_manager.h"
#include "game/shell/text_manager.h"
#include "platform/storage/preferences.h"

namespace game {
namespace {

constexpr std::string_view kSelectedCarKey = "car_index_selected";

/// The control panels under "CustomizePanel", in the machine's order.
constexpr std::array kControlPanels{
    "CustomizeHomeControlPanel",    "CustomizePaintControlPanel",      "CustomizePaintControlSubPanel",
    "CustomizeSkinControlPanel",    "CustomizeSkinControlSubPanel",    "CustomizeWheelControlSubPanel",
    "CustomizeNeonControlSubPanel", "CustomizeSpoilerControlSubPanel",
};

// Without a sound manager the tap is silent and the action goes on.
void Click() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySFXSound(SFXIndex::Click);
}

}  // namespace

GarageManager::GarageManager() = default;

void GarageManager::Load(SceneFields& fields) {
    Singleton::Load(fields);
    fields.RequireLink("mainMenuUIObj", mainMenuUIObj);
    fields.RequireLink("objectCarList", objectCarList);
    fields.RequireLink("customVinylPaintToolObj", customVinylPaintToolObj);
    fields.RequireLink("customVinylMirrorObj", customVinylMirrorObj);
    fields.Read("carIndex", carIndex);
    fields.Read("carName", carName);
}

void GarageManager::OnCreate() {
    // Parents come before children: each lookup below starts from a panel found above it.
    garagePanelObj = &RequireChild(*mainMenuUIObj, "GaragePanel");
    carStatusPanelObj = &RequireChild(*garagePanelObj, "CarStatusPanel");
    homePanelObj = &RequireChild(*garagePanelObj, "HomePanel");
    upgradePanelObj = &RequireChild(*garagePanelObj, "UpgradePanel");
    customPanelObj = &RequireChild(*garagePanelObj, "CustomizePanel");
    const std::array<Ref<SceneObject>*, kControlPanels.size()> controlPanels{
        &customHomeControlPanelObj,    &customPaintControlPanelObj,      &customPaintControlSubPanelObj,
        &customizeSkinControlPanel,    &customSkinControlSubPanelObj,    &customWheelControlSubPanelObj,
        &customNeonControlSubPanelObj, &customSpoilerControlSubPanelObj,
    };
    // The two arrays are matched by position, so a panel added to the names needs its member at
    // the same place in `controlPanels`.
    for (std::size_t i = 0; i < kControlPanels.size(); ++i)
        *controlPanels[i] = &RequireChild(*customPanelObj, kControlPanels[i]);
    carLockContainer = &RequireChild(*carStatusPanelObj, "CarLockContainer");
    carBestScoreContainer = &RequireChild(*carStatusPanelObj, "CarBestScoreContainer");
    garageControlPanel = &RequireChild(*homePanelObj, "GarageControlPanel");

    textGarageDict = Helper::FindTComponentsInChildren<engine::Label>(*garagePanelObj);
    buttonGarageDict = Helper::FindTComponentsInChildren<engine::Button>(*garagePanelObj);
    sliderGarageDict = Helper::FindTComponentsInChildren<engine::Slider>(*garagePanelObj);
    CollectColorPickers();

    // `EnterState` switches off everything in this map and then shows its row's panels. The lock
    // and best-score containers are left out, so they keep their own state from one panel to the
    // next.
    for (const Ref<SceneObject>& panel :
         {carStatusPanelObj, homePanelObj, upgradePanelObj, customPanelObj, customHomeControlPanelObj,
          customPaintControlPanelObj, customPaintControlSubPanelObj, customizeSkinControlPanel,
          customSkinControlSubPanelObj, customWheelControlSubPanelObj, customNeonControlSubPanelObj,
          customSpoilerControlSubPanelObj, customVinylPaintToolObj, customVinylMirrorObj}) {
        // Filed under the object's own name, which must equal the name used in the panel table, or
        // `PanelOf` throws. If two objects share a name, the first one stays.
        objectPanelGarageDict.emplace(panel->Name(), panel);
    }
    garagePanelObj->SetActive(false);

    // Hands out the address of a member, which is good only as long as this manager lives.
    if (auto* data = DataManager::Instance()) data->garage = &shownCar;
}

void GarageManager::OnFirstFrame() {
    InitializeUISettings();
    InstantiateCar();
}

void GarageManager::InstantiateCar() {
    const auto& preferences = Service<platform::Preferences>();
    if (preferences.HasKey(kSelectedCarKey)) {
        // The key is only ever written with an index of this list, but a damaged store may hold anything.
        // The scene's own car goes, or the menu would show two.
        ShowCar(WrapCarIndex(preferences.GetInt(kSelectedCarKey, 0), int(objectCarList.size())));
    } else if (SceneObject* car = ShownCarObject()) {
        // The car already stands in the scene and `carIndex` already names it, so it only has to
        // be switched on.
        car->SetActive(true);
        // Its neighbours are built ahead, as they would be after browsing, so the first tap is quick too.
        carWarmer.Shown(objectCarList, carIndex);
    }
    if (auto* settings = SettingManager::Instance()) {
        settings->EnableTouchpadUI(true);
        settings->SaveSettings(false);
    }
}

void GarageManager::OnFrame() {
    // Cars are built ahead only while the garage is open; behind the closed panel the warmer
    // rests.
    if (garagePanelObj->IsActiveSelf()) carWarmer.Step(objectCarList, Time().frameSeconds);
    if (!isAnimateStatusSlider) return;
    if (animateStatusTimer > 0) {
        // The timer falls by half a second per second, so a timer set to 1 keeps the bars moving
        // for about two seconds.
        animateStatusTimer -= 0.5f * Time().frameSeconds;
        UpdateCarStatusSliderUISettings(true);
    } else {
        // The frame after the timer runs out sets it to exactly 0 and draws the bars once more
        // without animation, so they rest on their final values.
        isAnimateStatusSlider = false;
        animateStatusTimer = 0;
        UpdateCarStatusSliderUISettings(false);
    }
}

void GarageManager::Bind(std::string_view button, std::function<void()> action) {
    buttonGarageDict[button].onClick.Connect(*this, std::move(action));
}

void GarageManager::InitializeUISettings() {
    // Holds only until the first state is entered: `EnterState` clears this button and connects
    // the back step of its own row.
    Bind("back_garage_button", [this] { ShowHideGaragePanel(false); });
    Bind("garage_upgrade_button", [this] { ShowHideGarageControlPanel(1); });
    Bind("garage_customize_button", [this] { ShowHideGarageControlPanel(2); });
    Bind("garage_previous_car_button", [this] { ChangeGarageCar(-1, false); });
    Bind("garage_next_car_button", [this] { ChangeGarageCar(1, false); });
    Bind("garage_watch_button", [this] { WatchToGetDiamond(); });
    Bind("car_stat_buy_button", [this] { BuyCar(); });
    constexpr std::array kUpgrades{"engine", "transmission", "suspension", "handling", "chassis", "brake"};
    // `i` is captured by value, so each button keeps its own number: "engine" upgrades 0 and
    // "brake" 5. Reordering the names changes which upgrade a button buys.
    for (int i = 0; i < int(kUpgrades.size()); ++i)
        Bind(fmt::format("upgrade_{}_button", kUpgrades[std::size_t(i)]), [this, i] { UpgradeCar(i); });
    Bind("upgrade_warning_button", [this] { ShowHideWarning(); });

    Bind("customize_paint_button", [this] { ShowHideGarageCustomControlPanel(0); });
    Bind("customize_skin_button", [this] { ShowHideGarageCustomControlPanel(2); });
    // Wheels, neon and spoiler have no menu of parts, so their buttons go straight to the editor
    // with part 0.
    Bind("customize_wheel_button", [this] { ShowHideGarageCustomSubControlPanel(1, 0); });
    Bind("customize_neon_button", [this] { ShowHideGarageCustomSubControlPanel(3, 0); });
    Bind("customize_spoiler_button", [this] { ShowHideGarageCustomSubControlPanel(4, 0); });
    constexpr std::array kPaintParts{"body", "window", "rim", "caliper", "lampshade"};
    // The position becomes `tempSubIndex`: "window" opens editor 0 with part 1. The order must
    // match `kPaintPartTitles`, which is read with the same number.
    for (int i = 0; i < int(kPaintParts.size()); ++i) {
        Bind(fmt::format("customize_paint_{}_button", kPaintParts[std::size_t(i)]),
             [this, i] { ShowHideGarageCustomSubControlPanel(0, i); });
    }
    constexpr std::array kSkinTools{"strip", "tribal", "logo", "decal_slot", "livery_slot"};
    // The order matters here too: `ShowSkinEditorMode` compares this number with `SKIN_DECAL_SLOT`
    // to tell the painting tools from the choosers.
    for (int i = 0; i < int(kSkinTools.size()); ++i) {
        Bind(fmt::format("customize_skin_{}_button", kSkinTools[std::size_t(i)]),
             [this, i] { ShowHideGarageCustomSubControlPanel(2, i); });
    }
    for (const char* apply :
         {"customize_paint_apply_button", "customize_rim_apply_button", "customize_vinyl_apply_button",
          "customize_neon_apply_button", "customize_spoiler_apply_button"}) {
        // The button passes no category; what is bought depends on the editor that is open.
        Bind(apply, [this] { ApplyCarSkin(); });
    }
    BindColorPickers();
    InitializeSkinEditorUI();
    if (auto* ads = AdmobManager::Instance())
        ads->onDiamondReward.Connect(*this, [this] { SetDiamondReward(); });
}

void GarageManager::ShowHideGaragePanel(bool isShow) {
    if (!isShow) {
        if (auto* hub = MainMenuManager::Instance()) hub->ShowHideMainMenuPanel(true, true);
    }
    if (auto* settings = SettingManager::Instance()) settings->EnableBlurEffect(!isShow);
    if (isShow) {
        // Must come before the home state is entered. It puts the plain text into every label, and
        // the state's view then writes the car's own figures over it.
        UpdateUISettings();
        ShowHideGarageControlPanel(0);
    }
    // Switched on after the texts and the state are set, so the panel appears already filled.
    garagePanelObj->SetActive(isShow);
    Click();
}

void GarageManager::ShowHideGarageControlPanel(int index) {
    static constexpr std::array kStates{Panel::GARAGE_HOME, Panel::GARAGE_UPGRADE, Panel::GARAGE_CUSTOMIZE};
    // An index outside the three states changes no panel; the click still sounds.
    if (index >= 0 && index < int(kStates.size())) SetGaragePanel(kStates[std::size_t(index)]);
    Click();
}

// Only 0 and 2 have a menu of parts. Any other index leaves the panels as they are and just
// clicks.
void GarageManager::ShowHideGarageCustomControlPanel(int index) {
    if (index == 0) SetGaragePanel(Panel::GARAGE_CUSTOMIZE_PAINT);
    if (index == 2) SetGaragePanel(Panel::GARAGE_CUSTOMIZE_SKIN);
    Click();
}

void GarageManager::ShowHideGarageCustomSubControlPanel(int index, int subIndex) {
    static constexpr std::array kStates{Panel::GARAGE_CUSTOMIZE_PAINT_SUB, Panel::GARAGE_CUSTOMIZE_WHEEL_SUB,
                                        Panel::GARAGE_CUSTOMIZE_SKIN_SUB, Panel::GARAGE_CUSTOMIZE_NEON_SUB,
                                        Panel::GARAGE_CUSTOMIZE_SPOILER_SUB};
    // Both are set before the state is entered, because its view reads them: for (0, 1) the paint
    // view loads the gloss and colour of part 1.
    tempIndex = index;
    tempSubIndex = subIndex;
    if (index >= 0 && index < int(kStates.size())) SetGaragePanel(kStates[std::size_t(index)]);
    Click();
}

void GarageManager::UpdateUISettings() {
    // A label's object name is also its text key, so this overwrites prices and values that a view
    // has written.
    for (const auto& [name, label] : textGarageDict) label->text = Text(name);
}

}  // namespace game
