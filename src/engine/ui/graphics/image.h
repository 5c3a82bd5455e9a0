#pragma once

#include "engine/render/draw_list.h"
#include "engine/ui/graphics/draw_cache.h"
#include "engine/ui/ui_element.h"

namespace engine {

/// A colour, or {from, to, direction}.
void Decode(const DataNode& node, Paint& out);

/// A rounded rectangle of colour, gradient or picture, with a border and a glow. It lights up and darkens
/// with its widget's emphasis.
///
/// Fields: those below but the texture; `sweep` is right, up or clockwise.
class Image final : public UiElement {
public:
    float FillAmount() const { return fill.amount; }
    /// Shows that share of the image, kept within 0..1.
    void SetFillAmount(float amount) { fill.amount = amount > 0 ? std::min(amount, 1.0f) : 0; }

    void Draw(DrawList& list) const override;

    Color color = kWhite;  ///< Multiplies the gradient and the picture.
    Paint gradient;
    TexturePtr texture;  ///< Scaled to cover the rectangle, without distortion.
    float radius = 0;
    float slant = 0;

    float borderWidth = 0;
    Paint border;
    float glowSpread = 0;
    Paint glow;

private:
    /// All that the drawing reads.
    struct Look {
        bool operator==(const Look&) const = default;

        Rect bounds;
        Emphasis emphasis;
        Color color;
        Paint gradient;
        const Texture* texture;
        glm::ivec2 pictureSize;
        float radius;
        float slant;
        float borderWidth;
        Paint border;
        float glowSpread;
        Paint glow;
        Portion fill;
    };

    void Load(SceneFields& fields) override;
    Look CurrentLook() const;
    void DrawAnew(DrawList& list) const;

    Portion fill;
    mutable DrawCache<Look> drawn;
};

}  // namespace engine
