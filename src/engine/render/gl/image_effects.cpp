/*
 * Shrinks the finished picture into small canvases, works out bloom, blur and trail there, and
 * mixes the results with the full picture in a last pass to the window. Show sets the order: the
 * shrunk view is filled before Soften and Trail read it, and the small results are ready before
 * the finishing pass samples them. Finishing programs are built at the first use of a set of flags
 * and then kept. writtenTrail and trailKept carry the trail from one frame to the next.
 */
#include "engine/render/gl/image_effects.h"

#include <array>

namespace engine {
namespace {

// Powers of two, so that a sum names a set of effects and can key the map of finishing programs:
// bloom and trail on an exact view give 1 + 4 + 16 = 21.
enum Flag {
    kBloom = 1,
    kBlur = 2,
    kTrail = 4,
    kGrade = 8,
    kExact = 16
};  // kExact: the view fills the window pixel for pixel.

// The extra picture shares unit 1 with the small view: Glow has finished drawing with it before
// Trail binds the view there.
enum Unit : GLint { kPicture, kSmall, kTrailUnit, kGlow, kBlurred, kChange, kExtra = kSmall };

constexpr int kShrink = 4;               // The small pictures have a sixteenth of the window's pixels.
constexpr float kBrightestGrade = 0.5f;  // Beyond it the middle tones would overtake black or white.
constexpr float kShrinkReach = 0.25f;    // Of a target pixel, to fall between four of a source's texels.
// Texels from a pixel to the lookups of each blur pass in turn. Each widens what the one before left, which a
// single wide pass would turn into four copies.
constexpr std::array kSpreads{0.5f, 1.5f};

std::string Defines(int flags) {
    std::string defines;
    if (flags & kBloom) defines += "#define BLOOM\n";
    if (flags & kBlur) defines += "#define BLUR\n";
    if (flags & kTrail) defines += "#define TRAIL\n";
    if (flags & kGrade) defines += "#define GRADE\n";
    if (flags & kExact) defines += "#define EXACT\n";
    return defines;
}

// At least one pixel each way: 1280 by 720 shrunk by 4 is 320 by 180, while a width of 3 gives 1
// instead of 0.
glm::ivec2 Shrunk(glm::ivec2 size, int by) { return glm::max(size / by, 1); }

Vec2 BlurReach(const GlCanvas& from, float texels) { return texels / Vec2(from.Size()); }

void DrawArea(GLint location, const Rect& area) {
    glUniform4f(location, area.min.x, area.min.y, area.max.x, area.max.y);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void BindAt(GLint unit, const GlTexture& texture) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    texture.Bind();
}

}  // namespace

/// A program of the effects, with its uniforms found once.
class ImageEffects::Pass {
public:
    Pass(const ShaderPair& source, const std::string& defines) : program(source, defines) {
        // glUniform1i writes to the current program. A name that a program lacks has location -1,
        // which GL ignores, so one list serves them all.
        program.Use();
        for (const auto& [name, unit] : {std::pair{"picture", kPicture},
                                         {"smallPicture", kSmall},
                                         {"trailPicture", kTrailUnit},
                                         {"glowPicture", kGlow},
                                         {"blurPicture", kBlurred},
                                         {"trailChange", kChange},
                                         {"extra", kExtra}})
            glUniform1i(program.FindUniform(name), unit);
    }

    // Declared first, because the locations below are initialised from it in order of declaration.
    GlProgram program;
    GLint area = program.FindUniform("area");
    GLint reach = program.FindUniform("reach");
    GLint texel = program.FindUniform("texel");
    GLint trailShare = program.FindUniform("trailShare");
    GLint grade = program.FindUniform("grade");
};

/// The small pictures, for one size of window.
struct ImageEffects::Canvases {
    explicit Canvases(glm::ivec2 window)
        : window(window),
          view(Shrunk(window, kShrink), GL_RGBA8),
          glow(Shrunk(window, kShrink), GL_RGBA8),
          glowSum(Shrunk(window, kShrink), GL_RGBA8),
          wideGlow(Shrunk(window, 2 * kShrink), GL_RGBA8),
          wideGlowBlurred(Shrunk(window, 2 * kShrink), GL_RGBA8),
          soft(Shrunk(window, kShrink), GL_RGBA8),
          softer(Shrunk(window, kShrink), GL_RGBA8),
          trails{GlCanvas(Shrunk(window, kShrink), GL_RGBA8), GlCanvas(Shrunk(window, kShrink), GL_RGBA8)},
          trailChange(Shrunk(window, kShrink), GL_RGBA8) {}

    glm::ivec2 window;
    GlCanvas view;
    // wideGlow is made from glow and blurred into wideGlowBlurred, which glowSum adds to glow.
    // Each step has its own canvas, since a pass must not sample the one it draws into.
    GlCanvas glow, glowSum, wideGlow, wideGlowBlurred;
    GlCanvas soft, softer;
    std::array<GlCanvas, 2> trails;
    GlCanvas trailChange;
};

ImageEffects::ImageEffects(const Assets& assets)
    : blurSource(assets, "effect_blur"),
      finishSource(assets, "effect_finish"),
      smoothSource(assets, "smooth_edges"),
      blur(std::make_unique<Pass>(blurSource, "")),
      brightBlur(std::make_unique<Pass>(blurSource, "#define BRIGHT\n")),
      blurAdding(std::make_unique<Pass>(blurSource, "#define ADD\n")),
      trail(std::make_unique<Pass>(ShaderPair(assets, "effect_trail"), "")),
      trailChange(std::make_unique<Pass>(ShaderPair(assets, "effect_trail"), "#define CHANGE\n")) {}

// Defined here, where Pass and Canvases are complete, as their unique_ptrs need in order to delete
// them.
ImageEffects::~ImageEffects() = default;

void ImageEffects::Show(const GlTexture& picture, glm::ivec2 pictureSize, glm::ivec2 windowSize,
                        const EffectSwitches& switches, std::span<const Rect> smoothed) {
    // New canvases hold no earlier frame, so a change of size also starts the trail afresh.
    if (!canvases || canvases->window != windowSize) {
        canvases = std::make_unique<Canvases>(windowSize);
        trailKept = false;
    }
    const Canvases& small = *canvases;
    for (const GLenum capability : {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND}) glDisable(capability);
    noVertices.Bind();

    // Soften and Trail both read this shrunk view. For a window 1280 wide the reach is 0.25 / 320
    // = 1 / 1280, one texel of a picture as wide as the window.
    if (switches.blur || switches.trail)
        Blur(*blur, picture, kShrinkReach / Vec2(small.view.Size()), small.view);
    if (switches.bloom) Glow(picture, small);
    if (switches.blur) Soften(small);
    // Zero on the first frame of a trail, which has no earlier one to mix in. Trail still runs
    // then, to leave the next frame something to read.
    const float share = switches.trail && trailKept ? switches.trailShare : 0;
    // A moment drawn again reads the same earlier frames as it did the first time.
    if (switches.trail && switches.advanced) writtenTrail = 1 - writtenTrail;
    if (switches.trail) Trail(small, share);

    const int flags = (switches.bloom ? kBloom : 0) | (switches.blur ? kBlur : 0) | (share > 0 ? kTrail : 0) |
                      (switches.grade ? kGrade : 0);
    BindAt(kPicture, picture);
    BindAt(kChange, small.trailChange.Picture());
    BindAt(kGlow, small.glowSum.Picture());
    BindAt(kBlurred, small.softer.Picture());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowSize.x, windowSize.y);
    // Uniform values belong to a program, so each finishing program is given them anew.
    const auto finish = [&](const Pass& pass) {
        pass.program.Use();
        glUniform1f(pass.trailShare, share);
        glUniform2f(pass.grade, switches.contrast,
                    std::clamp(switches.brightness, -kBrightestGrade, kBrightestGrade));
        glUniform2f(pass.texel, 1 / static_cast<float>(pictureSize.x), 1 / static_cast<float>(pictureSize.y));
    };
    const Pass& whole = Finishing(finishSource, flags | (pictureSize == windowSize ? kExact : 0), finishes);
    finish(whole);
    DrawArea(whole.area, {Vec2(0), Vec2(1)});
    // A blurred view has no edges left to soften.
    if (!switches.blur && !smoothed.empty()) {
        // Draws again over the finished view, with the same effects so that the areas match their
        // surroundings. The same flags mean another source here, hence the separate map.
        const Pass& softening = Finishing(smoothSource, flags, smoothFinishes);
        finish(softening);
        for (const Rect& area : smoothed) DrawArea(softening.area, area);
    }
    glActiveTexture(GL_TEXTURE0);

    // A frame without a trail breaks the chain, so that the next trail does not mix in an old
    // canvas.
    trailKept = switches.trail;
}

// Builds a program when its flags are first met. If the build throws, the entry stays empty and
// the next call tries again.
const ImageEffects::Pass& ImageEffects::Finishing(const ShaderPair& source, int flags,
                                                  std::map<int, std::unique_ptr<Pass>>& built) {
    std::unique_ptr<Pass>& pass = built[flags];
    if (!pass) pass = std::make_unique<Pass>(source, "#define FINISH\n" + Defines(flags));
    return *pass;
}

// Fills the whole of `to`, which must be neither `from` nor `extra`: GL leaves sampling a texture
// while drawing into it undefined.
void ImageEffects::Blur(const Pass& pass, const GlTexture& from, Vec2 reach, const GlCanvas& to,
                        const GlCanvas* extra) const {
    to.Begin();
    pass.program.Use();
    BindAt(kPicture, from);
    if (extra) BindAt(kExtra, extra->Picture());
    glUniform2f(pass.reach, reach.x, reach.y);
    DrawArea(pass.area, {Vec2(0), Vec2(1)});
}

void ImageEffects::Glow(const GlTexture& picture, const Canvases& small) const {
    // From the whole picture, or a lamp a few pixels wide would be too faint by the time it was shrunk.
    Blur(*brightBlur, picture, kShrinkReach / Vec2(small.glow.Size()), small.glow);
    Blur(*blur, small.glow.Picture(), kShrinkReach / Vec2(small.wideGlow.Size()), small.wideGlow);
    // At half the size a texel spans twice as much of the view: 1.5 texels here reach as far as 3
    // in glow.
    Blur(*blur, small.wideGlow.Picture(), BlurReach(small.wideGlow, kSpreads[1]), small.wideGlowBlurred);
    Blur(*blurAdding, small.glow.Picture(), BlurReach(small.glow, kSpreads[0]), small.glowSum,
         &small.wideGlowBlurred);
}

void ImageEffects::Soften(const Canvases& small) const {
    Blur(*blur, small.view.Picture(), BlurReach(small.view, kSpreads[0]), small.soft);
    Blur(*blur, small.soft.Picture(), BlurReach(small.soft, kSpreads[1]), small.softer);
}

// The canvas not being written holds the earlier trail. Both passes read the same two pictures, so
// these are bound once, before the loop.
void ImageEffects::Trail(const Canvases& small, float share) {
    BindAt(kSmall, small.view.Picture());
    BindAt(kTrailUnit, small.trails[1 - writtenTrail].Picture());
    // Once here rather than from two pictures at every pixel of the window.
    for (const auto& [pass, canvas] :
         {std::pair{trail.get(), &small.trails[writtenTrail]}, {trailChange.get(), &small.trailChange}}) {
        canvas->Begin();
        pass->program.Use();
        glUniform1f(pass->trailShare, share);
        DrawArea(pass->area, {Vec2(0), Vec2(1)});
    }
}

}  // namespace engine
