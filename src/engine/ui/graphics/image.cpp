/*
 * Draws a rounded rectangle in up to three layers: the glow, then the picture or gradient, then
 * the border. Draw collects a Look and gives it to the cache, which runs DrawAnew only when the
 * Look or the list's state has changed. Whatever DrawAnew reads must therefore be in Look and
 * CurrentLook too, or old triangles stay on screen.
 */
#include "engine/ui/graphics/image.h"

#include "engine/scene/loading/scene_fields.h"

namespace engine {
namespace {

constexpr float kHoverLight = 0.10f;
constexpr float kPressShade = 0.18f;

/// `color` as it looks with `veil` laid over it, so that even a clear button shows its hover.
Color Veiled(Color color, Color veil) {
    // The weight is the veil's share of the joint opacity. Over a clear colour a veil of 0.1 has
    // weight 1 and shows as itself; over an opaque one the weight is 0.1. Two clear colours would
    // divide by zero, hence the test.
    const float alpha = veil.a + color.a * (1 - veil.a);
    return alpha > 0 ? Mix(color, veil, veil.a / alpha).WithAlpha(alpha) : color;
}

Paint Emphasised(const Paint& paint, Color tint, const Emphasis& emphasis) {
    const auto apply = [&](Color color) {
        // Taking the larger of the two lights a press that comes without a hover, and does not
        // light twice when both are full.
        const Color lit =
            Veiled(color * tint, kWhite.WithAlpha(kHoverLight * std::max(emphasis.hover, emphasis.press)));
        // Black takes the lit colour's own alpha, so pressing darkens without changing the
        // opacity.
        return Mix(lit, kBlack.WithAlpha(lit.a), kPressShade * emphasis.press);
    };
    return {apply(paint.from), apply(paint.to), paint.direction};
}

/// The middle of a picture that has the proportions of `size`.
Rect CoveringWindow(const Pixmap& pixels, Vec2 size) {
    // A 200 by 100 picture in a 100 by 100 box gives scales 0.5 and 1, so the window is the middle
    // half of its width at full height.
    const Vec2 scale = size / Vec2(pixels.width, pixels.height);
    return Rect::Around(Vec2(0.5f), scale / std::max(scale.x, scale.y));
}

}  // namespace

void Decode(const DataNode& node, Paint& out) {
    if (!node.Is(DataNode::Kind::Map)) {
        out = node.As<Color>();
        return;
    }
    FieldReader fields(node);
    fields.Require("from", out.from);
    fields.Require("to", out.to);
    fields.Read("direction", out.direction);
    fields.Finish();
}

void Image::Draw(DrawList& list) const {
    drawn.Draw(list, CurrentLook(), [&] { DrawAnew(list); });
}

Image::Look Image::CurrentLook() const {
    // The size is compared beside the pointer because the same texture may come to hold a picture
    // of other proportions, which moves the covering window.
    const bool hasPicture = texture && !texture->Pixels().pixels.empty();
    return {.bounds = Bounds(),
            .emphasis = GetWidget().emphasis,
            .color = color,
            .gradient = gradient,
            .texture = texture.get(),
            .pictureSize =
                hasPicture ? glm::ivec2(texture->Pixels().width, texture->Pixels().height) : glm::ivec2(0),
            .radius = radius,
            .slant = slant,
            .borderWidth = borderWidth,
            .border = border,
            .glowSpread = glowSpread,
            .glow = glow,
            .fill = fill};
}

void Image::DrawAnew(DrawList& list) const {
    if (Bounds().IsEmpty() || fill.amount <= 0) return;
    const RoundedRect shape{Bounds(), radius, slant};
    const Emphasis& emphasis = GetWidget().emphasis;

    if (glowSpread > 0) {
        RoundedRect lit = shape;
        // Glow takes no portion, so the outline itself is cut: at 0.25 of a 200 wide box the glow
        // ends 50 from the left. A clockwise sweep keeps the whole outline.
        if (fill.sweep == Portion::Sweep::Rightwards) lit.rect.max.x = Bounds().At({fill.amount, 0}).x;
        if (fill.sweep == Portion::Sweep::Upwards) lit.rect.max.y = Bounds().At({0, fill.amount}).y;
        list.Glow(lit, glowSpread, glow);
    }

    const Paint paint = Emphasised(gradient, color, emphasis);
    if (texture) {
        list.Picture(shape, texture, CoveringWindow(texture->Pixels(), Bounds().Size()), paint, fill);
    } else if (paint.from.a > 0 || paint.to.a > 0) {
        // Tested after the emphasis, so a clear gradient adds no triangles at rest but gets a fill
        // once hovered.
        list.Fill(shape, paint, fill);
    }
    if (borderWidth > 0) list.Stroke(shape, borderWidth, Emphasised(border, kWhite, emphasis), fill);
}

void Image::Load(SceneFields& fields) {
    fields.Read("color", color);
    fields.Read("gradient", gradient);
    fields.Read("radius", radius);
    fields.Read("slant", slant);
    fields.Read("borderWidth", borderWidth);
    fields.Read("border", border);
    fields.Read("glowSpread", glowSpread);
    fields.Read("glow", glow);

    // Goes through the setter for its clamping: 1.5 becomes 1 and -1 becomes 0.
    if (float amount = 1; fields.Read("fillAmount", amount)) SetFillAmount(amount);
    if (const DataNode* word = fields.Take("sweep")) {
        using Sweep = Portion::Sweep;
        fill.sweep = Choose<Sweep>(
            *word, {{"right", Sweep::Rightwards}, {"up", Sweep::Upwards}, {"clockwise", Sweep::Clockwise}});
    }
}

}  // namespace engine
