/*
 * Connects the buttons of the skin editor to the brush, the car's rig and the picture store.
 * `InitializeSkinEditorUI` finds the panel's parts and binds the buttons, and `EnterSkinEditor`
 * then fills the panel for the shown car and the chosen tool. Nearly everything hangs on two
 * shared fields: `tempSubIndex`, the tool, and `tempSlotIndex`, the picture slot, which together
 * decide the caption, the file that is imported or exported and what is cleared. Aiming and
 * stamping happen in `VornPaintDecal`; the code here only changes its brush.
 */
#include <algorithm>
#include <array>

#include "engine/ui/controls/color_picker.h"
#include "engine/ui/graphics/icon.h"
#include "game/data/data_manager.h"
#include "game/garage/garage_manager.h"
#include "game/garage/paint/vorn_paint_decal.h"
#include "game/garage/vinyl_changer.h"
#include "game/garage/vinyl_chooser.h"
#include "game/menus/setting_manager.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/shell/message_manager.h"
#include "game/shell/sound_manager.h"
#include "game/shell/text_manager.h"

// The skin editor: painting decals onto the shown car, and choosing, importing, exporting and clearing the
// car's decal and livery pictures.
namespace game {
namespace {

void Click() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySFXSound(SFXIndex::Click);
}

/// Steps of the brush tools' buttons.
constexpr float kTurnDegrees = 15;
// Growing multiplies by this and shrinking by its inverse, so one press of each brings the brush
// back to its size, apart from float rounding. A fixed amount added and taken away could bring the
// size to zero.
constexpr float kGrowth = 1.15f;
// Added or subtracted, unlike the growth and hardness factors, which multiply.
constexpr float kOpacityStep = 0.1f;
// A float, so that `1 / kHardnessFactor` is 0.5 for the softer button; as an int it would be 0.
constexpr float kHardnessFactor = 2;

}  // namespace

// Must run before `EnterSkinEditor`, which skips a chooser or changer that is not set.
// `customPanelObj` has to be set by then, since it is dereferenced unchecked, while the two
// components may be absent and are tested at each use.
void GarageManager::InitializeSkinEditorUI() {
    customVinylChanger = Helper::FindComponentInChildren<VinylChanger>(*customPanelObj);
    customVinylChooser = Helper::FindComponentInChildren<VinylChooser>(*customPanelObj);

    // Unlocking passes true, which turns the touchpad on; the lock button passes false.
    Bind("customize_vinyl_unlock_button", [this] { TempEnableDisable3DRotate(true); });
    Bind("customize_vinyl_lock_button", [this] { TempEnableDisable3DRotate(false); });
    Bind("customize_vinyl_single_paint_button", [this] { TempApplyBrushPaint(); });
    Bind("customize_vinyl_mirror_button", [this] { TempChangeMirrorMode(true); });
    Bind("customize_vinyl_normal_button", [this] { TempChangeMirrorMode(false); });
    Bind("customize_vinyl_slot_left_button", [this] { TempChangeSaveSlot(-1); });
    Bind("customize_vinyl_slot_right_button", [this] { TempChangeSaveSlot(1); });
    Bind("customize_vinyl_skin_import_decal_button", [this] { ImportExportCarSkin(true); });
    Bind("customize_vinyl_skin_export_decal_button", [this] { ImportExportCarSkin(false); });
    Bind("customize_vinyl_skin_clear_decal_button", [this] { ClearCarSkin(); });
    // The handler ignores the colour it is given and reads the picker again, so the brush takes
    // whatever the picker holds at that moment.
    colorPickerGarageDict["customize_vinyl_color_picker"].onColorChanged.Connect(
        *this, [this](Color) { TempChangeCarVinylColor(); });

    // Binds a button to one change of the brush. The component is looked up at each press, not
    // kept, so a press without a brush does nothing. `use` is a plain function pointer, so the
    // lambdas passed below can't capture; their steps have to be constants. The click sound comes
    // from the brush's own methods.
    const auto tool = [this](std::string_view button, void (*use)(VornPaintDecal&)) {
        Bind(button, [this, use] {
            if (auto* brush = customVinylPaintToolObj->Get<VornPaintDecal>()) use(*brush);
        });
    };
    tool("customize_vinyl_flip_horizontal_button", [](VornPaintDecal& b) { b.FlipHorizontal(); });
    tool("customize_vinyl_flip_vertical_button", [](VornPaintDecal& b) { b.FlipVertical(); });
    tool("customize_vinyl_turn_left_button", [](VornPaintDecal& b) { b.IncrementAngle(kTurnDegrees); });
    // Left and right are the same step with opposite signs, so 24 presses of 15 degrees make a
    // full turn.
    tool("customize_vinyl_turn_right_button", [](VornPaintDecal& b) { b.IncrementAngle(-kTurnDegrees); });
    tool("customize_vinyl_larger_button", [](VornPaintDecal& b) { b.MultiplyScale(kGrowth); });
    tool("customize_vinyl_smaller_button", [](VornPaintDecal& b) { b.MultiplyScale(1 / kGrowth); });
    tool("customize_vinyl_wider_button", [](VornPaintDecal& b) { b.MultiplyScaleX(kGrowth); });
    tool("customize_vinyl_narrower_button", [](VornPaintDecal& b) { b.MultiplyScaleX(1 / kGrowth); });
    tool("customize_vinyl_taller_button", [](VornPaintDecal& b) { b.MultiplyScaleY(kGrowth); });
    tool("customize_vinyl_shorter_button", [](VornPaintDecal& b) { b.MultiplyScaleY(1 / kGrowth); });
    tool("customize_vinyl_opaquer_button", [](VornPaintDecal& b) { b.IncrementOpacity(kOpacityStep); });
    tool("customize_vinyl_fainter_button", [](VornPaintDecal& b) { b.IncrementOpacity(-kOpacityStep); });
    tool("customize_vinyl_harder_button", [](VornPaintDecal& b) { b.MultiplyHardness(kHardnessFactor); });
    tool("customize_vinyl_softer_button", [](VornPaintDecal& b) { b.MultiplyHardness(1 / kHardnessFactor); });
    tool("customize_vinyl_reset_brush_button", [](VornPaintDecal& b) { b.ResetBrush(); });
    // Undo and redo go to the car's paintable texture, not to the brush, so they are bound
    // directly and not through `tool`.
    Bind("customize_vinyl_undo_button", [this] { StepPainting(false); });
    Bind("customize_vinyl_redo_button", [this] { StepPainting(true); });
}

// Needs `carName` and `tempSubIndex` to be set already. The last call reads the slot of this tool
// from the edit copy and refreshes the panel to match.
void GarageManager::EnterSkinEditor() {
    if (customVinylChooser) customVinylChooser->Initialize(carName, tempSubIndex);
    if (customVinylChanger) customVinylChanger->Initialize(tempSubIndex);
    UpdateCarCustomVinylUISettings();
}

// Shows `tempSlotIndex` as it stands, so callers change the slot first and call this afterwards.
void GarageManager::ShowVinylSlot() {
    textGarageDict["customize_vinyl_slot_value"].text = fmt::format("SLOT {}", tempSlotIndex);
    // The caption beside the garage's title names the tool as well, such as "Skin · Tribal".
    static constexpr std::array<std::string_view, 5> kTools{
        "customize_skin_strip_button", "customize_skin_tribal_button", "customize_skin_logo_button",
        "customize_skin_decal_slot_button", "customize_skin_livery_slot_button"};
    // A tool index outside the table leaves the caption as it was. The table is in the order of
    // `tempSubIndex`, so a new tool needs its entry at the matching place.
    if (tempSubIndex >= 0 && tempSubIndex < int(kTools.size())) {
        textGarageDict["customize_vinyl_title"].text =
            Text("customize_vinyl_title") + " · " + Text(kTools[std::size_t(tempSubIndex)]);
    }
    ShowApplyPrice(CustomizeCategory::SKIN);
}

void GarageManager::UpdateCarCustomVinylUISettings() {
    if (const auto* data = DataManager::Instance()) {
        const CarSkinData skin = data->GetTempCarSkinData();
        // Liveries and decals keep separate slots in the look. Every tool other than the livery
        // one takes the vinyl slot. Without a data manager the previous slot stays.
        tempSlotIndex = tempSubIndex == SKIN_LIVERY_SLOT ? skin.liverySlotIndex : skin.vinylSlotIndex;
    }
    colorPickerGarageDict["customize_vinyl_color_picker"].SetCurrentColor(engine::kWhite);
    // These calls only colour the icons. The touchpad and the mirror object are switched in
    // `TempEnableDisable3DRotate` and `TempChangeMirrorMode`, which also mark their own pair of
    // buttons.
    MarkIcon("customize_vinyl_lock_button", false);
    MarkIcon("customize_vinyl_unlock_button", true);
    MarkIcon("customize_vinyl_single_paint_button", true);
    MarkIcon("customize_vinyl_mirror_button", false);
    MarkIcon("customize_vinyl_normal_button", true);
    // Has to follow the reading of the slot above, or the label would show the slot of the tool
    // used before.
    ShowVinylSlot();
    textGarageDict["customize_vinyl_skin_warning_decal_title"].text =
        Text(tempSubIndex == SKIN_DECAL_SLOT ? "customize_vinyl_skin_warning_decal_title"
                                             : "customize_vinyl_skin_warning_livery_title");
}

void GarageManager::TempChangeCarVinylColor() {
    if (auto* brush = customVinylPaintToolObj->Get<VornPaintDecal>())
        brush->SetColor(colorPickerGarageDict["customize_vinyl_color_picker"].CurrentColor());
}

// True lets the player turn the view by the touchpad, false holds it still for painting. The two
// icons are always marked as opposites.
void GarageManager::TempEnableDisable3DRotate(bool isCondition) {
    if (auto* settings = SettingManager::Instance()) settings->EnableTouchpadUI(isCondition);
    MarkIcon("customize_vinyl_unlock_button", isCondition);
    MarkIcon("customize_vinyl_lock_button", !isCondition);
    Click();
}

// Puts no paint on the car: a stamp is laid by `VornPaintDecal` when the finger lifts. This only
// confirms with a message and a click.
void GarageManager::TempApplyBrushPaint() {
    Toast("message_success_apply_brush_paint");
    Click();
}

void GarageManager::TempChangeMirrorMode(bool isCondition) {
    customVinylMirrorObj->SetActive(isCondition);
    MarkIcon("customize_vinyl_mirror_button", isCondition);
    MarkIcon("customize_vinyl_normal_button", !isCondition);
    Click();
}

void GarageManager::TempChangeSaveSlot(int i) {
    // The slots do not wrap as the cars do: at slot 0 the left button gives -1, which is clamped
    // back to 0. The slot is then set and shown again all the same, and the click still sounds.
    tempSlotIndex = std::clamp(tempSlotIndex + i, 0, kImageSlotCount - 1);
    if (auto* data = DataManager::Instance()) data->TempSetCarVinylTexture(carName, tempSlotIndex);
    ShowVinylSlot();
    Click();
}

void GarageManager::ImportExportCarSkin(bool isImport) {
    // The name is worked out at the press, from the car, tool and slot of that moment. Only the
    // decal tool uses a decal name; any other tool here means a livery.
    const std::string saveName = tempSubIndex == SKIN_DECAL_SLOT ? DecalSaveName(carName, tempSlotIndex)
                                                                 : LiverySaveName(carName, tempSlotIndex);
    if (isImport) {
        const auto kind =
            tempSubIndex == SKIN_DECAL_SLOT ? Helper::ImportKind::DECAL : Helper::ImportKind::PICTURE;
        StartRoutine(Helper::ImportSkinImage(
            saveName, Helper::kSkinImageSize, Helper::kSkinImageSize,
            [this](bool isImported) {
                // Only a successful import changes the picture, so only then is its thumbnail
                // refreshed. The message comes in both cases.
                if (isImported && customVinylChooser) customVinylChooser->UpdateSingleSkinSpriteImage();
                Toast(isImported ? "message_success_import_skin" : "message_failed_import_skin");
            },
            kind));
    } else {
        StartRoutine(Helper::ExportSkinImage(saveName, [](bool isExported) {
            Toast(isExported ? "message_success_export_skin" : "message_failed_export_skin");
        }));
    }
    // Sounds at the press for both directions, without waiting for the result, which the message
    // tells later.
    Click();
}

// The rig clears first, so that the chooser redraws its thumbnails from the cleared state. Without
// a rig nothing is cleared, though the chooser still refreshes.
void GarageManager::ClearCarSkin() {
    if (VehicleManager* rig = shownCar.Rig()) rig->ClearCarSkin(tempSubIndex, tempSlotIndex);
    if (customVinylChooser) customVinylChooser->UpdateAllSkinSpriteImages();
    Click();
}

void GarageManager::StepPainting(bool isRedo) {
    VehicleManager* rig = shownCar.Rig();
    if (!rig || !rig->vornPaintableTexture) return;
    // The click sounds only if a step was really taken, so a press with nothing left to undo or
    // redo stays silent.
    if (isRedo ? rig->vornPaintableTexture->Redo() : rig->vornPaintableTexture->Undo()) Click();
}

// Colours the icon of the button's first child, or the button's own icon if that child has none or
// there is no child. Later children are not looked at, so the icon must come first in the scene. A
// button without either is left alone.
void GarageManager::MarkIcon(std::string_view button, bool isSelected) {
    SceneObject& object = buttonGarageDict[button].Object();
    engine::Icon* icon = nullptr;
    for (SceneObject& child : object.Children()) {
        icon = child.Get<engine::Icon>();
        break;
    }
    if (!icon) icon = object.Get<engine::Icon>();
    if (icon) icon->color = isSelected ? kSelectedIcon : kPlainIcon;
}

}  // namespace game
