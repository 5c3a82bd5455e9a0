/*
 * Turns pointer events into decals on the car. Each frame `OnFrame` passes the pointer events to
 * `Handle`, which follows one finger: while it aims, `AimAt` casts a ray from the screen to the
 * car and the texture shows a preview, and lifting the finger stamps the decal there. The brush is
 * shared between the editor's buttons, which change it, and the aiming, which reads it. A changed
 * brush therefore shows at the next pointer event, not at the press of the button.
 */
#include "game/garage/paint/vorn_paint_decal.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/loading/scene_fields.h"
#include "engine/ui/ui.h"
#include "game/garage/skin_image_store.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/sound_manager.h"

namespace game {

void VornPaintDecal::FlipHorizontal() {
    brush.FlipHorizontal();
    Click();
}

void VornPaintDecal::FlipVertical() {
    brush.FlipVertical();
    Click();
}

void VornPaintDecal::IncrementOpacity(float delta) {
    brush.IncrementOpacity(delta);
    Click();
}

void VornPaintDecal::IncrementAngle(float degrees) {
    brush.IncrementAngle(degrees);
    Click();
}

void VornPaintDecal::MultiplyScale(float multiplier) {
    brush.MultiplyScale(multiplier);
    Click();
}

void VornPaintDecal::MultiplyHardness(float multiplier) {
    brush.MultiplyHardness(multiplier);
    Click();
}

void VornPaintDecal::MultiplyScaleX(float multiplier) {
    brush.MultiplyScaleX(multiplier);
    Click();
}

void VornPaintDecal::MultiplyScaleY(float multiplier) {
    brush.MultiplyScaleY(multiplier);
    Click();
}

void VornPaintDecal::ResetBrush() {
    brush.ResetBrush();
    Click();
}

void VornPaintDecal::TextureFromSprite(const engine::Image& image) {
    brush.texture = Helper::TextureFromSprite(image.texture);
}

// Reads the brush's starting values from the scene. A size of zero or less is refused, as it would
// leave the decal no extent.
void VornPaintDecal::Load(SceneFields& fields) {
    fields.Read("size", brush.size);
    fields.Read("color", brush.color);
    fields.Read("opacity", brush.opacity);
    fields.Read("hardness", brush.hardness);
    if (brush.size <= 0) fields.Node().Fail("size must be above 0");
}

void VornPaintDecal::OnFrame() {
    for (const engine::InputEvent& event : Service<engine::Input>().Events()) {
        if (const auto* pointer = std::get_if<engine::PointerEvent>(&event)) Handle(*pointer);
    }
}

// Forgets the finger as well as the preview, so that a lift arriving after the tool is enabled
// again does not stamp.
void VornPaintDecal::OnDisable() {
    finger.reset();
    EndPreview();
}

void VornPaintDecal::Handle(const engine::PointerEvent& event) {
    using Phase = engine::PointerEvent::Phase;
    // An empty `finger` equals no pointer, so this is false until a press has been taken.
    const bool isAiming = finger == event.pointer;
    const bool onInterface = Service<engine::Ui>().Layout().HitTest(event.position) != nullptr;
    switch (event.phase) {
        case Phase::Down:
            // A second finger is ignored while one is aiming, and a press on the interface never
            // starts a stamp.
            if (finger || onInterface) return;
            finger = event.pointer;
            break;
        case Phase::Move:
            // A mouse shows where it would stamp before it is pressed.
            if (!isAiming && (finger || event.pointer != engine::kMousePointer)) return;
            // Only a hovering mouse loses its preview over the interface. A finger that began on
            // the car goes on aiming when it is dragged across a button.
            if (!isAiming && onInterface) {
                EndPreview();
                return;
            }
            break;
        case Phase::Up:
            if (!isAiming) return;
            finger.reset();
            // `AimAt` has just refreshed `target`, and gives a value only when there is one, so it
            // can be used here unchecked. Lifting the finger off the car stamps nothing.
            if (const auto aimed = AimAt(event.position)) target->Stamp(*aimed, brush, IsMirrored());
            EndPreview();
            return;
        case Phase::Cancel:
            if (!isAiming) return;
            finger.reset();
            EndPreview();
            return;
    }

    if (const auto aimed = AimAt(event.position)) {
        // Only one previewed texture is remembered, so the old one must be cleared before the new
        // one takes its place, or its preview would stay on the car.
        if (previewed != target) EndPreview();
        target->Preview(*aimed, brush, IsMirrored());
        previewed = target;
    } else {
        EndPreview();
    }
}

// Gives nothing when there is no activated texture, camera or surface, when the ray misses the
// car, or when the window has no size, which would otherwise be divided by below.
std::optional<platform::DecalProjector> VornPaintDecal::AimAt(engine::Vec2 pixel) {
    VornPaintableTexture* texture = Target();
    const engine::Camera* camera = engine::Camera::Main(GetWorld());
    const Vec2 window = Service<engine::Ui>().Layout().WindowSize();
    if (!texture || !camera || window.x <= 0 || window.y <= 0) return std::nullopt;
    VornPaintable* paintable = texture->Paintable();
    if (!paintable) return std::nullopt;

    const engine::Mat4 toWorld = glm::inverse(camera->ViewProjection(window.x / window.y));
    // Maps the window to the range -1 to 1: in a window of 800 by 600, pixel (400, 300) gives (0,
    // 0) and pixel (800, 600) gives (1, 1).
    const Vec2 ndc = pixel / window * 2.0f - 1.0f;
    const engine::Vec4 near = toWorld * engine::Vec4(ndc, -1, 1), far = toWorld * engine::Vec4(ndc, 1, 1);
    // The inverse projection leaves a `w` other than 1, so both points are divided by it before
    // the ray is drawn from the near one to the far one.
    const Vec3 from = Vec3(near) / near.w;
    const Vec3 along = engine::Direction(Vec3(far) / far.w - from);
    const auto hit = paintable->Aim(from, along);
    if (!hit || !texture->Surface()) return std::nullopt;

    // The projector works in the mesh's own space, so the camera's up and the line of sight are
    // brought there. The 0 as fourth component keeps the car's position out of these directions.
    const engine::Mat4 toMesh = paintable->FromWorld();
    const Vec3 meshUp =
        engine::Direction(Vec3(toMesh * engine::Vec4(camera->Object().Rotation() * engine::kUp, 0)));
    const Vec3 toViewer = -engine::Direction(Vec3(toMesh * engine::Vec4(along, 0)));
    // Across a quarter of the picture, so that a crease or a strip of trim under the finger does not tilt it.
    const float reach = 0.25f * brush.size * std::max(std::abs(brush.scale.x), std::abs(brush.scale.y));
    // `std::abs` makes a negative scale count by its size: with size 0.4 and scales 1 and -2, the
    // reach is 0.25 * 0.4 * 2 = 0.2.
    const Vec3 normal = texture->Surface()->NormalNear(hit->point, reach, toViewer, hit->normal);
    return platform::DecalProjector::Aim(brush, hit->point, normal, meshUp);
}

// Keeps the texture it found until that one is no longer activated, and searches the scene only
// then. If several are activated, the last one found is taken.
VornPaintableTexture* VornPaintDecal::Target() {
    if (!target || !target->IsActivated()) {
        target = nullptr;
        for (VornPaintableTexture* each : Helper::FindTComponentsInScene<VornPaintableTexture>()) {
            if (each->IsActivated()) target = each;
        }
    }
    return target.Get();
}

bool VornPaintDecal::IsMirrored() {
    // The scene is searched once, at the first call, whether or not a mirror is found. Its active
    // state is read at every call, so switching the mirror works at once.
    if (!std::exchange(hasLookedForMirror, true)) mirror = Helper::FindTComponentInScene<VornPaintMirror>();
    return mirror && mirror->Object().IsActive();
}

void VornPaintDecal::Click() const {
    if (auto* sound = SoundManager::Instance()) sound->PlaySFXSound(SFXIndex::Click);
}

// Can be called at any time, also with nothing previewed, so the callers above do not check first.
void VornPaintDecal::EndPreview() {
    if (previewed) previewed->ClearPreview();
    previewed = nullptr;
}

}  // namespace game
