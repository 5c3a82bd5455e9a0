/*
 * Draws a panel of controls that edit this object's own copies of the wheel parameters, and turns
 * the wheels in the physics step. Each group of controls reports whether something changed, and
 * one change is enough for `Rebuild` to copy the whole set to each generator and run a full
 * update. Turning works on a separate list of objects and needs no rebuild. Until the first change
 * the generators keep the parameters they already had.
 */
#include "game/race/wheels/rotavel_runtime_example.h"

#include "art/cars/parts/rims.h"
#include "art/geometry/mesh_builder.h"
#include "engine/input/input.h"
#include "engine/scene/loading/scene_fields.h"
#include "engine/scene/world.h"
#include "engine/ui/immediate/immediate_layer.h"

namespace game {
namespace {

using engine::Gui;
using engine::Key;

// `MeshInt` is an index into these captions, so the two constants below must follow their order.
// Index 0 matches neither, which leaves both external meshes null and gives the plain disc.
constexpr auto kGridStrings = std::to_array<std::string_view>({"Default", "Mesh", "One"});
constexpr int kCompleteSet = 1;
constexpr int kSingleSpoke = 2;

// Degrees a second.
constexpr float kRollRate = 100;
constexpr float kTurnRate = 10;

/// A slider under its caption.
struct Setting {
    Vec2 corner;
    std::string_view caption;
    float min;
    float max;
    float captionWidth = 200;
};

// Takes up 40 units of height, caption above slider. The caption is written before the slider
// acts, so during a move it shows the value from just before.
bool Slide(Gui& gui, const Setting& setting, float& value) {
    const Vec2 at = setting.corner;
    gui.Label({at.x, at.y, setting.captionWidth, 20}, fmt::format("{} {}", setting.caption, value));
    return gui.Slider({at.x, at.y + 20, 200, 20}, value, setting.min, setting.max);
}

template <class Number>
bool SlideWhole(Gui& gui, const Setting& setting, Number& value) {
    // The slider moves a copy, and a change is reported only when the rounded number differs: from
    // 10, a slide to 10.4 goes back to 10 and reports nothing, while 10.6 gives 11 and a rebuild.
    auto slid = static_cast<float>(value);
    Slide(gui, setting, slid);
    const auto whole = static_cast<Number>(std::rint(slid));
    return std::exchange(value, whole) != whole;
}

}  // namespace

void RotavelRuntimeExample::Load(SceneFields& fields) {
    fields.Link("Ovx", Ovx);
    fields.Link("Rotavels", Rotavels);
    for (const engine::DataNode& item : fields.TakeRequired("Rim").Items()) {
        const int design = engine::FieldReader(item).TakeRequired("design").As<int>();
        Rim.push_back(std::make_shared<engine::Mesh>(art::BuildRim(GetWorld().assets, design)));
    }
    // An empty list would leave `ShowRimChooser` taking a remainder by zero, and `Rebuild` without
    // a mesh to pick.
    if (Rim.empty()) fields.Node().Fail("'Rim' needs a design");

    // The bar's length need not match any wheel, since `BuildSpokes` stretches a single spoke to
    // the rim.
    const auto size = fields.TakeRequired("Spoke").As<Vec3>();
    art::MeshBuilder bar;
    bar.Box({-size.x / 2, 0, 0}, size, {});
    Spoke = std::make_shared<engine::Mesh>(bar.Take());
}

void RotavelRuntimeExample::OnCreate() {
    Service<engine::ImmediateLayer>().Show(*this, [this](Gui& gui) { ShowPanel(gui); });
}

void RotavelRuntimeExample::OnPhysicsStep() {
    const auto& input = Service<engine::Input>();
    // Gives -1, 0 or 1; two opposite keys held together cancel out.
    const auto axis = [&](Key less, Key more) {
        return static_cast<float>(input.IsHeld(more) - input.IsHeld(less));
    };
    // The automatic rate is scaled by the length of the step, whereas a held key adds or takes one
    // whole degree each step.
    const float roll = (RotateWheelX ? kRollRate * engine::kPhysicsStep : 0) + axis(Key::Down, Key::Up);
    const float turn = (RotateWheelY ? kTurnRate * engine::kPhysicsStep : 0) + axis(Key::Left, Key::Right);
    if (roll == 0 && turn == 0) return;
    for (const Ref<SceneObject>& wheel : Rotavels) {
        // The turn multiplies from the left and so goes about the fixed up axis; the roll
        // multiplies from the right and goes about the wheel's own axle, wherever that points by
        // now. Normalizing keeps rounding errors from building up over many steps.
        wheel->SetRotation(glm::normalize(engine::AngleAxis(turn, engine::kUp) * wheel->Rotation() *
                                          engine::AngleAxis(roll, engine::kRight)));
    }
}

void RotavelRuntimeExample::ShowPanel(Gui& gui) {
    // The chooser is drawn only for a complete set, and it tests `MeshInt` before the grid can
    // change it, so it appears or goes on the next draw. The groups below are joined with `|=`
    // because `||` would stop drawing them after the first change.
    bool changed = MeshInt == kCompleteSet && ShowRimChooser(gui);
    changed |= ShowSpokeControls(gui);
    changed |= ShowSizeControls(gui);
    changed |= ShowTurnControls(gui);
    if (changed) Rebuild();
}

bool RotavelRuntimeExample::ShowRimChooser(Gui& gui) {
    const float h = gui.Size().y;
    const auto count = static_cast<int>(Rim.size());
    gui.Box({5, h - 200, 210, 30});
    const bool back = gui.Button({5, h - 200, 65, 30}, "<<");
    // Adding `count` first keeps the remainder from going negative: with three designs, a step
    // back from 0 gives (0 + 2) % 3 = 2.
    if (back) RimInt = (RimInt + count - 1) % count;
    gui.Label({105, h - 195, 65, 30}, std::to_string(RimInt + 1));
    const bool on = gui.Button({150, h - 200, 65, 30}, ">>");
    if (on) RimInt = (RimInt + 1) % count;
    return back || on;
}

bool RotavelRuntimeExample::ShowSpokeControls(Gui& gui) {
    const float h = gui.Size().y;
    // Rows are measured up from the bottom edge. The last slider ends at h - 10, inside a box that
    // ends at h - 5.
    gui.Box({5, h - 165, 210, 160});
    bool changed = Slide(gui, {{10, h - 160}, "Spoke Width, percents", 0.01f, 1}, SpokeWidthScale);
    changed |= Slide(gui, {{10, h - 120}, "Spoke Depth, percents", 0.01f, 1}, SpokeDepthScale);
    changed |= gui.SelectionGrid({10, h - 80, 200, 20}, kGridStrings, MeshInt);
    changed |= SlideWhole(gui, {{10, h - 50}, "Frequency, count", 1, 50}, Frequency);
    return changed;
}

bool RotavelRuntimeExample::ShowSizeControls(Gui& gui) {
    const float w = gui.Size().x;
    const float h = gui.Size().y;
    gui.Box({w - 215, h - 275, 210, 130});
    bool changed = Slide(gui, {{w - 210, h - 270}, "Tire Width, m", 0.225f, 0.295f}, TireWidth);
    changed |= Slide(gui, {{w - 210, h - 230}, "Tire Height, m", 0.05f, 0.2f}, TireHeight);
    changed |= Slide(gui, {{w - 210, h - 190}, "Tire Outside Step, m", 0, 0.03f, 220}, TireOutsideStep);

    gui.Box({w / 2 - 105, h - 55, 210, 50});
    // Stays fractional here and is rounded in `Rebuild`, so a slide from 50.1 to 50.3 counts as a
    // change although both give 50.
    changed |= Slide(gui, {{w / 2 - 100, h - 50}, "Detalization", 10, 100}, Detalization);

    gui.Box({w - 215, h - 135, 210, 130});
    changed |= SlideWhole(gui, {{w - 210, h - 130}, "Rim Diameter, inches", 15, 20}, RimDiameter);
    changed |= Slide(gui, {{w - 210, h - 90}, "Rim Width, m", 0.225f, 0.3f}, RimWidth);
    changed |= Slide(gui, {{w - 210, h - 50}, "Rim Guard Height, m", 0, 0.03f, 220}, GuardsHeight);
    return changed;
}

bool RotavelRuntimeExample::ShowTurnControls(Gui& gui) {
    const float w = gui.Size().x;
    gui.Box({w - 215, 5, 200, 75});
    bool changed = gui.Toggle({w - 210, 10, 200, 20}, "Rotate Wheel by X axis", RotateWheelX);
    changed |= gui.Toggle({w - 210, 30, 200, 20}, "Rotate Wheel by Y axis", RotateWheelY);
    gui.Label({w - 210, 50, 200, 20}, "Use arrows to rotate wheel");
    return changed;
}

void RotavelRuntimeExample::Rebuild() {
    for (const Ref<Rotavel>& wheel : Ovx) {
        wheel->TireWidth = TireWidth;
        wheel->TireHeight = TireHeight;
        wheel->TireOutsideStep = TireOutsideStep;
        wheel->RimDiameter = RimDiameter;
        wheel->RimWidth = RimWidth;
        wheel->RimGuardFactor = GuardsHeight;
        wheel->Detalization = static_cast<int>(std::lrint(Detalization));
        // At most one of the two meshes is set, and the other is cleared, or a complete set left
        // from an earlier choice would win over the single spoke.
        wheel->ExternalSpokesMesh = MeshInt == kCompleteSet ? Rim[RimInt] : nullptr;
        wheel->ExternalOneSpokeMesh = MeshInt == kSingleSpoke ? Spoke : nullptr;
        // x lies along the axle and z across the spoke. y can stay 1, because the spoke's height
        // is fitted to the rim afterwards.
        wheel->SpokeScale = {SpokeDepthScale, 1, SpokeWidthScale};
        wheel->Frequency = Frequency;
        // A full update is needed: the choice of spokes decides whether there is a hub, and
        // `UpdateWheels` builds neither the hub nor the bolts.
        wheel->UpdateWheel();
    }
}

}  // namespace game
