// The panel machine: one row per state, walked by `SetGaragePanel`.
#include <array>
#include <optional>

#include "game/data/data_manager.h"
#include "game/garage/garage_manager.h"
#include "game/menus/setting_manager.h"
#include "game/race/vehicle/vehicle_manager.h"

namespace game {

using Panel = GarageManager::Panel;

struct GarageManager::PanelRow {
    Panel panel;
    /// What the back button does in this state.
    void (*back)(GarageManager&);
    /// Made active, beside the panels of the machine.
    std::array<std::string_view, 3> shown;
    /// The best-score container, when the state decides it.
    std::optional<bool> bestScore;
    bool showTouchpad = false;
    bool manualRotate = false;
    /// Of the camera's eye on its orbit.
    Vec3 camera;
    /// The editors start from the saved look.
    bool copiesSavedLook = false;
    /// The look and view steps.
    void (*view)(GarageManager&);
    /// The view of the car that the state swings the orbit round to; without one, it is left where it is.
    std::optional<Korvex::OrbitAim> aim{};
};

namespace {

// The eye stands higher in the editors, and to one side, so that the car moves over to the other and the part
// being edited stays clear of the editor's card: to the left of a card at the right for the paint and the
// neon, to the right of a card at the left for the rims and the spoiler.
const Vec3 kBrowsingEye{0, 0.7f, 0};
const Vec3 kMenuEye{0, 0.4f, 0};
const Vec3 kEyeLeftOfCard{0.85f, 1, 0};
const Vec3 kEyeRightOfCard{-0.45f, 1, 0};
const Vec3 kDecalEye{0, 0.5f, 0};

// Each editor swings the orbit round to show its part, however far it had turned by itself in the menus: a
// front three-quarter for the paint and the neon, nearly side on for the rims, and a rear three-quarter from
// a little higher for the spoiler, so that the wing stands out above the boot.
constexpr Korvex::OrbitAim kFrontQuarter{.yaw = -136, .pitch = 12};
constexpr Korvex::OrbitAim kWheelSide{.yaw = -104, .pitch = 8};
constexpr Korvex::OrbitAim kRearQuarter{.yaw = -38, .pitch = 17};
// The skin editor starts on a three-quarter that shows the flank, where most decals go, as far back as the
// garage lets the player zoom, so that the car fits between its two cards; the player turns it from there.
constexpr Korvex::OrbitAim kFlank{.yaw = -128, .pitch = 10, .distance = 5};

}  // namespace

const GarageManager::PanelRow& GarageManager::RowOf(Panel panel) {
    using G = GarageManager;
    const auto home = [](G& g) { g.ShowHideGarageControlPanel(0); };
    const auto customize = [](G& g) { g.ShowHideGarageControlPanel(2); };
    // clang-format off
    static const std::array<PanelRow, 10> rows{{
    {Panel::GARAGE_HOME,
     [](G& g) { g.ChangeGarageCar(0, true); g.ShowHideGaragePanel(false); },
     {"CarStatusPanel", "HomePanel"}, true, false, false, kBrowsingEye, false,
     [](G& g) { g.UpdateCarStatusUISettings(); }},
    {Panel::GARAGE_UPGRADE, home, {"CarStatusPanel", "UpgradePanel"}, false, false, false, kMenuEye, false,
     [](G& g) { g.UpdateCarUpgradeUISettings(); }},
    {Panel::GARAGE_CUSTOMIZE, home, {"CustomizePanel", "CustomizeHomeControlPanel"}, {}, false, false, kMenuEye,
     false, [](G& g) { g.ShowSavedLook({SkinPart::RIM, SkinPart::NEON, SkinPart::SPOILER}); }},
    {Panel::GARAGE_CUSTOMIZE_PAINT, customize, {"CustomizePanel", "CustomizePaintControlPanel"}, {}, false,
     false, kMenuEye, false, [](G& g) { g.ShowSavedLook({SkinPart::PAINT}); }},
    {Panel::GARAGE_CUSTOMIZE_SKIN, customize, {"CustomizePanel", "CustomizeSkinControlPanel"}, {}, true, false,
     kMenuEye, false, [](G& g) { g.ShowSavedLook({SkinPart::VINYL, SkinPart::LIVERY}); }},
    {Panel::GARAGE_CUSTOMIZE_PAINT_SUB, [](G& g) { g.ShowHideGarageCustomControlPanel(0); },
     {"CustomizePanel", "CustomizePaintControlSubPanel"}, {}, false, true, kEyeLeftOfCard, true,
     [](G& g) { g.UpdateCarCustomPaintUISettings(); }, kFrontQuarter},
    {Panel::GARAGE_CUSTOMIZE_WHEEL_SUB, customize, {"CustomizePanel", "CustomizeWheelControlSubPanel"}, {},
     false, true, kEyeRightOfCard, true, [](G& g) { g.UpdateCarCustomRimUISettings(); }, kWheelSide},
    // The skin editor's palette, slot chooser and view join this row's view.
    {Panel::GARAGE_CUSTOMIZE_SKIN_SUB, [](G& g) { g.ShowHideGarageCustomControlPanel(2); },
     {"CustomizePanel", "CustomizeSkinControlSubPanel"}, {}, false, true, kDecalEye, true,
     [](G& g) {
         g.ShowSkinEditorMode();
         g.EnterSkinEditor();
     },
     kFlank},
    {Panel::GARAGE_CUSTOMIZE_NEON_SUB, customize, {"CustomizePanel", "CustomizeNeonControlSubPanel"}, {}, false,
     true, kEyeLeftOfCard, true, [](G& g) { g.UpdateCarCustomNeonUISettings(); }, kFrontQuarter},
    {Panel::GARAGE_CUSTOMIZE_SPOILER_SUB, customize, {"CustomizePanel", "CustomizeSpoilerControlSubPanel"}, {},
     false, true, kEyeRightOfCard, true, [](G& g) { g.UpdateCarCustomSpoilerUISettings(); }, kRearQuarter},
    }};
    // clang-format on
    return rows.at(static_cast<std::size_t>(panel));
}

void GarageManager::SetGaragePanel(Panel panel) { EnterState(RowOf(panel)); }

void GarageManager::EnterState(const PanelRow& row) {
    for (const auto& [name, object] : objectPanelGarageDict) object->SetActive(false);

    engine::Button& back = buttonGarageDict["back_garage_button"];
    back.onClick.Clear();
    back.onClick.Connect(*this, [this, &row] { row.back(*this); });

    for (const std::string_view name : row.shown) {
        if (!name.empty()) PanelOf(name).SetActive(true);
    }
    // A locked car has no best score to show, whatever the state.
    if (row.bestScore) carBestScoreContainer->SetActive(*row.bestScore && !carLockContainer->IsActiveSelf());

    if (auto* settings = SettingManager::Instance()) {
        if (row.showTouchpad) settings->EnableTouchpadUI(true);
        settings->ManualRotateTouchpadUI(row.manualRotate);
        settings->ResetCameraPosition(row.camera);
        if (row.aim) settings->AimCamera(*row.aim);
    }
    if (row.copiesSavedLook) {
        if (auto* data = DataManager::Instance()) data->SetTempCarSkinData(carName);
    }
    row.view(*this);
}

}  // namespace game

namespace game {

void GarageManager::ShowSkinEditorMode() {
    // Painting takes the brush and the controls from the third child on; choosing, the second child.
    const bool isPainting = tempSubIndex < SKIN_DECAL_SLOT;
    PanelOf("CustomVinylPaintTool").SetActive(isPainting);
    int position = 0;
    for (SceneObject& child : customSkinControlSubPanelObj->Children()) {
        if (position == 1) child.SetActive(!isPainting);
        if (position >= 2) child.SetActive(isPainting);
        ++position;
    }
}

SceneObject& GarageManager::PanelOf(std::string_view name) const {
    const auto found = objectPanelGarageDict.find(name);
    if (found == objectPanelGarageDict.end() || !found->second)
        throw std::out_of_range(fmt::format("the garage switches no panel named '{}'", name));
    return *found->second;
}

}  // namespace game
