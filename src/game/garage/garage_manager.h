#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "game/data/car_skin_data.h"
#include "game/data/shown_car.h"
#include "game/garage/car_warmer.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/singleton.h"

namespace engine {
class ColorPicker;
}

namespace game {

class GarageManager;
class VinylChanger;
class VinylChooser;
enum class SkinPart;

/// The garage's shown car, as the data store sees it.
class GarageCar final : public ShownCar {
public:
    explicit GarageCar(GarageManager& garage) : garage(garage) {}

    std::string Name() const override;
    int Index() const override;
    SceneObject* Object() const override;
    VehicleManager* Rig() const override;
    float CaliperScaleFor(float rimInches) const override;
    void ShowSlot(int slotPart) override;
    void LoadDecal(const std::string& saveName) override;
    std::function<void()> CaptureDecal() override;

private:
    GarageManager& garage;
};

/// The garage of the main menu: it browses the cars that stand in the scene, shows the shown car's
/// statistics and upgrades, sells cars, upgrades and looks, and leads into the editors. It is a machine of
/// ten panel states; each state shows its panels, places the camera, binds the back button and shows the
/// car's saved or edited look (`garage_panels.cpp` holds the table).
///
/// The car that the player last saw unlocked is the selected one, under "car_index_selected"; races spawn it.
/// An answer from the server acts on the car that it was asked for, whichever car is shown by then.
///
/// Fields: `mainMenuUIObj`, which holds "GaragePanel"; `objectCarList`, one car object per car in the order
/// of `Helper::CarNames`; `carIndex` and `carName`, the car shown at first, which must agree.
class GarageManager final : public Singleton<GarageManager> {
public:
    enum class Panel {
        GARAGE_HOME,
        GARAGE_UPGRADE,
        GARAGE_CUSTOMIZE,
        GARAGE_CUSTOMIZE_PAINT,
        GARAGE_CUSTOMIZE_SKIN,
        GARAGE_CUSTOMIZE_PAINT_SUB,
        GARAGE_CUSTOMIZE_WHEEL_SUB,
        GARAGE_CUSTOMIZE_SKIN_SUB,
        GARAGE_CUSTOMIZE_NEON_SUB,
        GARAGE_CUSTOMIZE_SPOILER_SUB,
    };

    GarageManager();

    // The panel machine. Each of the first four plays the click.

    /// Opens in the home state, or closes back to the hub.
    void ShowHideGaragePanel(bool isShow);
    /// 0 home, 1 upgrades, 2 the customisation menu.
    void ShowHideGarageControlPanel(int index);
    /// 0 paint parts, 2 skin tools.
    void ShowHideGarageCustomControlPanel(int index);
    /// The editor of a `CustomizeCategory` and its part.
    void ShowHideGarageCustomSubControlPanel(int index, int subIndex);
    void SetGaragePanel(Panel panel);

    // Browsing.

    /// The next car (+1), the previous one (-1), or with `isDefault` the selected one.
    void ChangeGarageCar(int inc, bool isDefault);
    /// Makes car 0 the selected and shown car, silently.
    void ChangeGarageDefaultCar();
    /// Whether the progress owns the selected car, the one that races spawn.
    bool OwnsSelectedCar() const;
    /// Hiding the lock makes the shown car the selected one.
    void ShowHideCarLockContainer(bool isShow);

    // Views.

    void UpdateUISettings();
    void UpdateCarStatusUISettings();
    void UpdateCarStatusSliderUISettings(bool isAnimate);
    void UpdateCarUpgradeUISettings();
    void ShowHideWarning();
    void UpdateCarCustomPaintUISettings();
    void UpdateCarCustomRimUISettings();
    void UpdateCarCustomNeonUISettings();
    void UpdateCarCustomSpoilerUISettings();

    // Edits of the data store's edit copy, shown on the car at once. They cost nothing.

    void TempChangeCarPaintColor();
    void TempChangeCarGlossTint();
    void TempChangeCarRim();
    void TempChangeCarRimResizer();
    void TempEnableDisableNeon();
    void TempEnableDisableNeonFade();
    void TempChangeCarNeonColor();
    void TempChangeCarSpoiler();

    // Purchases, each confirmed by the server and answered with a toast.

    /// Buys the edit copy of the open editor's category.
    void ApplyCarSkin();
    void BuyCar();
    void UpgradeCar(int index);
    /// A rewarded ad for one diamond, when the day's ads and the cooldown allow.
    void WatchToGetDiamond();
    /// The ad has paid out.
    void SetDiamondReward();

    // The skin editor (garage_skin_editor.cpp). Each button's step plays the click.

    /// Shows the editor's controls as its tool needs them.
    void UpdateCarCustomVinylUISettings();
    /// The brush takes the colour picker's colour.
    void TempChangeCarVinylColor();
    /// Whether a drag turns the camera, or paints.
    void TempEnableDisable3DRotate(bool isCondition);
    void TempApplyBrushPaint();
    void TempChangeMirrorMode(bool isCondition);
    /// Paints on the next or previous decal slot, starting from the decal stored there.
    void TempChangeSaveSlot(int i);
    void ImportExportCarSkin(bool isImport);
    void ClearCarSkin();
    void SetTempSlotIndex(int slot) { tempSlotIndex = slot; }

    int CarIndex() const { return carIndex; }
    const std::string& CarName() const { return carName; }
    int TempIndex() const { return tempIndex; }
    int TempSubIndex() const { return tempSubIndex; }
    int TempSlotIndex() const { return tempSlotIndex; }
    bool IsCoolDown() const { return isCoolDown; }
    /// The shown car's object.
    SceneObject* ShownCarObject() const;

    /// A row of the panel machine's table, and a slider of an editor's.
    struct PanelRow;
    struct EditorControl;

private:
    friend class GarageCar;

    static const PanelRow& RowOf(Panel panel);

    void Load(SceneFields& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void InitializeUISettings();
    void InstantiateCar();
    void Bind(std::string_view button, std::function<void()> action);
    void EnterState(const PanelRow& row);
    SceneObject& PanelOf(std::string_view name) const;
    /// Which of the skin editor's children the open tool needs.
    void ShowSkinEditorMode();
    void InitializeSkinEditorUI();
    /// The palette, the slot chooser and the view, for the tool just opened.
    void EnterSkinEditor();
    /// Undoes, or redoes, a stamp of the painting.
    void StepPainting(bool isRedo);
    void MarkIcon(std::string_view button, bool isSelected);
    void ShowCar(int index);
    void ShowSavedLook(std::initializer_list<SkinPart> parts) const;
    void Preview(SkinPart part) const;
    void CollectColorPickers();
    void BindColorPickers();
    /// Sets an editor's slider without it counting as an edit, then listens to the player again.
    void BindSlider(std::string_view name, float min, float max, float value);
    void Edit(const EditorControl& control);
    /// The apply button says what the purchase costs.
    void ShowApplyPrice(CustomizeCategory category);
    /// The skin editor's slot number, its caption with the open tool, and the apply button's price.
    void ShowVinylSlot();
    Routine WatchToGetDiamondRoutine();
    /// Whether `name` is still the car on show, so that a late answer may touch it.
    bool IsShown(const std::string& name) const { return name == carName; }

    Ref<SceneObject> mainMenuUIObj;
    std::vector<Ref<SceneObject>> objectCarList;

    ByName<engine::Label> textGarageDict;
    ByName<engine::Button> buttonGarageDict;
    ByName<engine::Slider> sliderGarageDict;
    ByName<engine::ColorPicker> colorPickerGarageDict;
    std::map<std::string, Ref<SceneObject>, std::less<>> objectPanelGarageDict;

    Ref<SceneObject> garagePanelObj, carStatusPanelObj, homePanelObj, upgradePanelObj, customPanelObj;
    Ref<SceneObject> customHomeControlPanelObj, customPaintControlPanelObj, customPaintControlSubPanelObj;
    Ref<SceneObject> customizeSkinControlPanel, customSkinControlSubPanelObj, customWheelControlSubPanelObj;
    Ref<SceneObject> customNeonControlSubPanelObj, customSpoilerControlSubPanelObj;
    Ref<SceneObject> customVinylPaintToolObj, customVinylMirrorObj;
    Ref<VinylChanger> customVinylChanger;
    Ref<VinylChooser> customVinylChooser;
    Ref<SceneObject> carLockContainer, carBestScoreContainer, garageControlPanel;

    int carIndex = 0;
    std::string carName = "toyota_rocketbunny_gt86";
    int tempIndex = 0;
    int tempSubIndex = 0;
    int tempSlotIndex = 0;
    bool isAnimateStatusSlider = false;
    float animateStatusTimer = 0;  ///< Seconds.
    bool isCoolDown = false;

    GarageCar shownCar{*this};
    CarWarmer carWarmer;
};

}  // namespace game
