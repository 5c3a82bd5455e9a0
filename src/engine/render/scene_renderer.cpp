/*
 * Draws one frame from a world's main camera and tells objects when they enter or leave the view.
 * A `Stage` gathers the running drawables, a queue drops those out of view, and the rest go into
 * an off-screen target: opaque, then reflection, then blended. The target reaches the window
 * through the image effects or, when none is on, directly with optional edge smoothing. Meshes and
 * shaders are warmed up before the drawing whenever the target or the scene has changed.
 */
#include "engine/render/scene_renderer.h"

#include <algorithm>

#include "engine/render/background_blur.h"
#include "engine/render/flare.h"
#include "engine/render/gl/edge_smoother.h"
#include "engine/render/gl/image_effects.h"
#include "engine/render/gl/mesh_painter.h"
#include "engine/render/gl/view_target.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/motion_blur.h"
#include "engine/render/particle_system.h"
#include "engine/render/post_processing.h"
#include "engine/render/projector.h"

namespace engine {
namespace {

constexpr float kSmallestViewScale = 0.1f;
constexpr float kSmoothingMargin = 0.3f;  // Metres round a body, to take in its wheels and its spoiler.
const Rect kWholeView{Vec2(0), Vec2(1)};

glm::ivec2 ViewSize(glm::ivec2 windowSize, float scale) {
    // A 1920 by 1080 window at scale 0.5 gives 960 by 540. The minimum of 1 keeps the aspect ratio
    // in `Draw` from dividing by zero when the window has no height.
    const Vec2 scaled = Vec2(windowSize) * std::clamp(scale, kSmallestViewScale, 1.0f);
    return glm::max(glm::ivec2(glm::round(scaled)), 1);
}

/// The part of the view in which to soften a drawing's edges.
Rect SmoothingArea(const Drawing& drawing, const Mat4& viewProjection) {
    const Bounds& bounds = drawing.mesh->GetBounds();
    const Mat4 toClip = viewProjection * drawing.toWorld;
    // Starts inside out, so that the first corner within the view sets both ends.
    Rect area{kWholeView.max, kWholeView.min};
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the number picks the low or the high side of one axis: corner 5 is high x,
        // low y, high z.
        const glm::bvec3 side(corner & 1, corner & 2, corner & 4);
        const Vec3 point = glm::mix(bounds.min - kSmoothingMargin, bounds.max + kSmoothingMargin, side);
        const Vec4 clip = toClip * Vec4(point, 1);
        // A corner level with or behind the camera has no usable position after the division by w,
        // so the whole view is taken.
        if (clip.w <= 0) return kWholeView;
        // Clip space runs from -1 to 1 and shares from 0 to 1, so -0.5 becomes 0.25.
        const Vec2 share = Vec2(clip) / clip.w * 0.5f + 0.5f;
        area = {glm::min(area.min, share), glm::max(area.max, share)};
    }
    return area.Intersection(kWholeView);
}

// Null when the camera's object lacks the component or it isn't running, so callers treat both as
// switched off.
template <class T>
const T* Running(const Camera& camera) {
    const T* found = camera.Object().Get<T>();
    return found && found->IsRunning() ? found : nullptr;
}

}  // namespace

class SceneRenderer::View final : public Referable {
public:
    explicit View(const Assets& assets) : painter(assets), smoother(assets), effects(assets) {}

    /// Returns the objects that are in view.
    std::vector<SceneObject*> Draw(World& world, const Camera& camera, glm::ivec2 windowSize) {
        auto& settings = world.services.Get<RenderSettings>();
        const glm::ivec2 size = ViewSize(windowSize, settings.viewScale);
        const bool multisampled = settings.quality >= RenderSettings::kMultisampledQuality;
        if (!target || !target->Matches(size, multisampled)) {
            // A driver builds a shader anew for each kind of picture that it draws into.
            target = std::make_unique<ViewTarget>(size, multisampled);
            isWarm = false;
        }
        // The exchange stores the world while comparing, so the handler is connected on a change
        // of world and not in each frame.
        if (std::exchange(listening, &world) != &world) {
            world.onSceneLoaded.Connect(*this, [this](const std::string&) { isWarm = false; });
            isWarm = false;
        }

        const Stage stage(world);
        const FrameUniforms frame(stage, camera, static_cast<float>(size.x) / static_cast<float>(size.y));
        // Everything asked for is in the scene's own warm-up too.
        if (!std::exchange(isWarm, true)) {
            WarmUp(world, frame);
        } else if (!settings.toPrepare.empty()) {
            WarmUp(settings.toPrepare, frame, world.faults);
        }
        // Emptied after either branch, as a full warm-up has covered the list too.
        settings.toPrepare.clear();

        std::vector<SceneObject*> seen;
        std::vector<Rect> toSmooth;
        DrawQueue queue(frame.viewProjection);
        for (const auto& [source, drawing] : stage.items) {
            if (!queue.Add(drawing)) continue;
            // Added once for each drawable, so an object with two appears twice;
            // `ReportVisibility` removes the repeats.
            seen.push_back(&source->Object());
            if (source->smoothed) toSmooth.push_back(SmoothingArea(drawing, frame.viewProjection));
        }
        queue.Sort();

        target->Begin(stage.atmosphere.background);
        painter.Paint(queue.Opaque(), frame, world.faults);
        // Painted before the blended drawings, so that shadows and glass are laid over the
        // reflection.
        if (stage.mirror) PaintReflection(stage, frame.Reflected(*stage.mirror), world.faults);
        painter.Paint(queue.Blended(), frame, world.faults);
        // Areas are softened at the middle quality only; the other two drop them here.
        if (settings.quality != RenderSettings::kSmoothedQuality) toSmooth.clear();
        const EffectSwitches switches = Switches(camera);
        if (switches.Any()) {
            target->Resolve();
            effects.Show(target->Picture(), size, windowSize, switches, toSmooth);
        } else {
            // Drops the old trail, so that it can't show up again when motion blur is next
            // switched on.
            effects.ForgetTrail();
            target->Show(windowSize);
            // Areas remain only at the smoothed quality, so the target read here is never a
            // multisampled one, and `Resolve` isn't called.
            if (!toSmooth.empty()) smoother.Draw(target->Picture(), size, toSmooth);
        }
        // A software rasteriser's workers start on the window's picture while the interface is laid out.
        glFlush();
        return seen;
    }

    RenderCounts EndFrame() { return painter.EndFrame(); }

private:
    EffectSwitches Switches(const Camera& camera) {
        EffectSwitches switches;
        if (const auto* post = Running<PostProcessing>(camera)) {
            switches.bloom = post->bloom;
            switches.contrast = post->contrast;
            switches.brightness = post->brightness;
            // Contrast and brightness of 0 leave the picture as drawn, so grading is then left
            // off.
            switches.grade = post->contrast != 0 || post->brightness != 0;
        }
        switches.blur = Running<BackgroundBlur>(camera) != nullptr;
        if (Running<MotionBlur>(camera)) {
            const CameraTrail::Step step = trail.Follow(camera);
            // A step with no share leaves the trail off, even while the component runs.
            switches.trail = step.share > 0;
            switches.trailShare = step.share;
            switches.advanced = step.advanced;
        }
        return switches;
    }

    void WarmUp(World& world, const FrameUniforms& frame) {
        // The target begins first because shaders are prepared for the kind of picture they draw
        // into. `Draw` begins it again with the real background.
        target->Begin(kBlack);
        world.ForEach([&](const SceneObject& object) { WarmUp(object, frame, world.faults); });
    }

    void WarmUp(std::span<const Ref<SceneObject>> objects, const FrameUniforms& frame, Faults& faults) {
        target->Begin(kBlack);
        for (const Ref<SceneObject>& object : objects) {
            // A reference may have lost its object since it was put on the list.
            if (!object) continue;
            object->ForEach([&](const SceneObject& each) { WarmUp(each, frame, faults); });
        }
    }

    void WarmUp(const SceneObject& object, const FrameUniforms& frame, Faults& faults) {
        // Unlike `Stage`, this doesn't ask whether the object is active or the component running,
        // which is how hidden things get prepared.
        for (Component& component : object.Components()) {
            if (auto* drawable = dynamic_cast<Drawable*>(&component))
                painter.WarmUp(drawable->Describe(), frame, faults);
        }
    }

    // Uses a queue of its own, because the mirrored camera sees other things than the main one.
    // What shows only in the mirror isn't counted as being in view.
    void PaintReflection(const Stage& stage, const FrameUniforms& frame, Faults& faults) {
        DrawQueue queue(frame.viewProjection);
        for (const auto& [source, drawing] : stage.items) {
            if (source->reflected) queue.Add(drawing);
        }
        queue.Sort();
        painter.Paint(queue.Opaque(), frame, faults);
        painter.Paint(queue.Blended(), frame, faults);
    }

    MeshPainter painter;
    EdgeSmoother smoother;
    ImageEffects effects;
    CameraTrail trail;
    std::unique_ptr<ViewTarget> target;
    /// Whether the scene has been prepared for drawing into the target, hidden objects and all. A camera
    /// that takes over, as each car in the garage brings its own, changes nothing.
    bool isWarm = false;
    // Compared by address in `Draw`, to notice a different world.
    const World* listening = nullptr;  ///< Whose new scenes are heard of.
};

void SceneRenderer::RegisterComponents(ComponentRegistry& registry) {
    registry.Add<Camera, MeshRenderer, Light, Environment, Mirror, Projector, Flare, ParticleSystem,
                 PostProcessing, MotionBlur, BackgroundBlur>();
}

SceneRenderer::SceneRenderer(const Assets& assets) : view(std::make_unique<View>(assets)) {}

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Draw(World& world, glm::ivec2 windowSize) {
    const Camera* camera = Camera::Main(world);
    std::vector<SceneObject*> seen;
    if (camera) seen = view->Draw(world, *camera, windowSize);
    // Runs without a camera too, so the counts don't keep the figures of an earlier frame.
    world.services.Get<RenderSettings>().lastFrame = view->EndFrame();
    // Without a camera the list is empty, so everything that was visible is told it has left.
    ReportVisibility(std::move(seen));
    return camera != nullptr;
}

void SceneRenderer::ReportVisibility(std::vector<SceneObject*> seen) {
    // An object's drawables are neighbours in the list.
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    std::vector<SceneObject*> before;
    for (const Ref<SceneObject>& object : visible) {
        // Objects destroyed since the last frame are passed over, as there is nobody left to tell.
        if (object) before.push_back(object.Get());
    }
    // The comparison minds the order. If only the order differs, the steps below run but tell
    // nobody.
    if (before == seen) return;

    visible.assign(seen.begin(), seen.end());
    const auto tellThoseMissing = [](const auto& objects, std::vector<SceneObject*> others, bool isVisible) {
        std::ranges::sort(others);
        for (SceneObject* object : objects) {
            if (!std::ranges::binary_search(others, object)) object->ReportVisibility(isVisible);
        }
    };
    // With A and B before and B and C now, A is told false here, C is told true next, and B hears
    // nothing.
    tellThoseMissing(before, seen, false);
    tellThoseMissing(seen, before, true);
}

}  // namespace engine
