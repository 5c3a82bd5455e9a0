#pragma once

#include <map>
#include <memory>
#include <span>

#include "engine/render/gl/canvas.h"
#include "engine/render/gl/program.h"

namespace engine {

/// What the camera's effects ask of one frame.
struct EffectSwitches {
    bool bloom = false;
    bool blur = false;
    bool grade = false;
    float contrast = 0;
    float brightness = 0;
    bool trail = false;    ///< While the camera moves.
    float trailShare = 0;  ///< Of the earlier frames, in this one.
    bool advanced = true;  ///< False when the same moment is drawn again.

    bool Any() const { return bloom || blur || grade || trail; }
};

/// Takes the finished 3D view to the window through the camera's effects. All the work is done at a sixteenth
/// of the window's pixels, or less, but for one last pass over the window that reads the picture and one of
/// the small ones for each effect.
class ImageEffects {
public:
    explicit ImageEffects(const Assets& assets);
    ~ImageEffects();

    /// Draws the picture over the window's framebuffer, which is left bound as a whole, and softens its edges
    /// in `smoothed` (shares of the view) as `EdgeSmoother` would.
    void Show(const GlTexture& picture, glm::ivec2 pictureSize, glm::ivec2 windowSize,
              const EffectSwitches& switches, std::span<const Rect> smoothed);

    /// For a frame drawn without them: the next trail starts afresh.
    void ForgetTrail() { trailKept = false; }

private:
    class Pass;
    struct Canvases;

    const Pass& Finishing(const ShaderPair& source, int flags, std::map<int, std::unique_ptr<Pass>>& built);
    void Blur(const Pass& pass, const GlTexture& from, Vec2 reach, const GlCanvas& to,
              const GlCanvas* extra = nullptr) const;
    void Glow(const GlTexture& picture, const Canvases& small) const;
    void Soften(const Canvases& small) const;
    void Trail(const Canvases& small, float share);

    ShaderPair blurSource;
    ShaderPair finishSource;
    ShaderPair smoothSource;
    std::unique_ptr<Pass> blur, brightBlur, blurAdding, trail, trailChange;
    std::map<int, std::unique_ptr<Pass>> finishes, smoothFinishes;
    std::unique_ptr<Canvases> canvases;
    GlVertexArray noVertices;
    int writtenTrail = 0;  ///< Which of the two trail canvases this frame writes; the other is read.
    bool trailKept = false;
};

}  // namespace engine
