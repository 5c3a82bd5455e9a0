/*
 * Paints stripes and panel gaps into a picture laid out by the paint atlas. Each marking becomes
 * stencils, the faces are clipped to these, and the resulting triangles are rasterised into a
 * coverage buffer that is blended into the picture once per marking. Later markings cover earlier
 * ones, so the gaps come after the stripes. Painting stays in the top half until the last step
 * reflects it into the bottom half.
 */
#include "art/cars/body/markings.h"

#include "art/cars/body/cabin.h"
#include "art/cars/body/figures.h"

namespace art {
namespace {

using engine::Pixel;
using engine::Pixmap;

constexpr int kSize = 1024;
constexpr float kSoftness = 0.006f;  ///< Metres over which an edge fades: about a texel.
constexpr float kBleed = 1.5f;       ///< Texels drawn beyond a face, for filtering at the rim of a chart.
constexpr Color kGapColor{0.01f, 0.01f, 0.015f, 0.8f};
constexpr float kGapWidth = 0.007f;

std::vector<PanelGap> DoorGaps(const Bodywork& work) {
    const BodyShape& shape = work.shape;
    const CabinDesign& cabin = work.design.cabin;
    const auto along = [&](float z) { return (z - shape.axles[1]) / shape.design.wheelbase; };
    // The arch's reach as a share of the wheelbase: a 0.34 m wheel on a 2.5 m wheelbase gives 0.5
    // / 2.5 = 0.2, which holds the hinge at 0.8 or less and the foot of a door at 0.2 or more.
    const float arch = (shape.design.wheelRadius + 0.16f) / shape.design.wheelbase;
    constexpr float kTop = 0.992f;
    constexpr float kSill = 0.15f;

    std::vector<PanelGap> gaps;
    const float hinge = std::min(along(ScreenPillarZ(work)), 1 - arch);
    for (int door = 0; door < cabin.doors; ++door) {
        const float top = along(shape.ZAt(cabin.pillars[door]));
        const float foot = std::max(top + 0.04f, arch);
        std::vector<Vec2> line{{top, kTop},           {top, 0.8f},  {std::lerp(top, foot, 0.3f), 0.62f},
                               {foot - 0.012f, 0.3f}, {foot, 0.2f}, {foot + 0.025f, kSill}};
        // The last door's line runs on along the sill and up to the hinge. Doors before it add
        // just their own pillar line, which also serves as the edge of the next door.
        if (door + 1 == cabin.doors) {
            line.insert(line.end(), {{hinge - 0.02f, kSill},
                                     {hinge - 0.004f, 0.22f},
                                     {hinge + 0.004f, 0.55f},
                                     {hinge, 0.8f},
                                     {hinge - 0.015f, kTop}});
        }
        gaps.push_back({BodyView::Side, line});
    }
    return gaps;
}

/// Paints markings one at a time over the top half of the picture.
class MarkingPainter {
public:
    explicit MarkingPainter(const Bodywork& work) : work(work) {}

    void Paint(Skin& faces, const BodyMarking& marking) {
        Project(faces, [&](const SkinPoint& point) { return work.shape.KeyOf(marking.view, point.rest); });
        for (const Stencil& stencil :
             StencilsOf(marking.figure, [&](Vec2 p) { return work.shape.KeyOfOutline(marking.view, p); })) {
            // The stencil is grown because the fade reaches 0.003 m past its edge, and faces
            // clipped exactly to it would lose that outer half.
            for (const SkinFace& face : CopyWithin(faces, stencil.Shrunk(-kSoftness))) {
                for (std::size_t i = 2; i < face.points.size(); ++i)
                    Cover(face, {face.points[0], face.points[i - 1], face.points[i]}, stencil);
            }
        }
        // Blending waits for all the marking's stencils, so a texel under two strokes takes the
        // colour once. Zeroing just the touched texels readies the buffer for the next marking.
        for (const int texel : touched) {
            picture.pixels[texel] =
                Over(marking.color.WithAlpha(marking.color.a * coverage[texel]), picture.pixels[texel]);
            coverage[texel] = 0;
        }
        touched.clear();
    }

    // Row 0 is copied to row 1023 and row 511 to row 512. The picture is moved out, so nothing can
    // be painted afterwards.
    Pixmap Finish() {
        for (int y = 0; y < kSize / 2; ++y)
            std::copy_n(&picture.At(0, y), kSize, &picture.At(0, kSize - 1 - y));
        return std::move(picture);
    }

private:
    static Pixel Over(const Color& top, Pixel under) {
        const Color below{static_cast<float>(under.r) / 255, static_cast<float>(under.g) / 255,
                          static_cast<float>(under.b) / 255, static_cast<float>(under.a) / 255};
        // Alpha 0.8 over 0.5 gives 0.9, and the new colour then weighs 0.8 / 0.9. Where both are
        // clear that would be 0 / 0, so the old pixel stays.
        const float alpha = top.a + below.a * (1 - top.a);
        return alpha > 0 ? engine::ToPixel(engine::Mix(below, top, top.a / alpha).WithAlpha(alpha)) : under;
    }

    /// Coverage is kept as a maximum, so that overlapping strokes and triangles do not darken their joints.
    void Cover(const SkinFace& face, const std::array<SkinPoint, 3>& corners, const Stencil& stencil) {
        std::array<Vec2, 3> texels;
        // Taking off half a texel puts whole numbers at texel centres.
        for (std::size_t i = 0; i < 3; ++i)
            texels[i] = work.atlas.UvOf(face, corners[i]) * static_cast<float>(kSize) - 0.5f;
        const glm::mat2 sides(texels[1] - texels[0], texels[2] - texels[0]);
        if (std::abs(glm::determinant(sides)) < 0.02f) return;
        // Turns a step in texels into a step in the stencil's plane. It needs the inverse of
        // `sides`, which is why slivers are dropped first.
        const glm::mat2 toKey =
            glm::mat2(corners[1].key - corners[0].key, corners[2].key - corners[0].key) * glm::inverse(sides);
        const Stencil triangle = Stencil::Around(texels);

        const glm::ivec2 low =
            glm::max(glm::ceil(glm::min(texels[0], glm::min(texels[1], texels[2])) - kBleed), 0.0f);
        const glm::ivec2 high = glm::min(glm::max(texels[0], glm::max(texels[1], texels[2])) + kBleed,
                                         Vec2(kSize - 1, kSize / 2 - 1));
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x) {
                const int texel = y * kSize + x;
                if (coverage[texel] == 1 || triangle.DistanceTo(Vec2(x, y)) > kBleed) continue;
                // Coverage is 1 from 0.003 m inside the edge, 0.5 on it and 0 from 0.003 m
                // outside.
                const float covered = engine::Clamp01(
                    0.5f - stencil.DistanceTo(corners[0].key + toKey * (Vec2(x, y) - texels[0])) / kSoftness);
                // A texel is listed when its coverage first leaves zero, so it appears once
                // however many triangles reach it.
                if (covered > 0 && coverage[texel] == 0) touched.push_back(texel);
                coverage[texel] = std::max(coverage[texel], covered);
            }
        }
    }

    const Bodywork& work;
    Pixmap picture{kSize, kSize};
    std::vector<float> coverage = std::vector<float>(kSize * kSize / 2);
    std::vector<int> touched;
};

}  // namespace

Pixmap DrawMarkings(const Bodywork& work) {
    MarkingPainter painter(work);
    Skin everywhere = work.atlas.Faces();
    for (const BodyMarking& marking : work.design.markings) painter.Paint(everywhere, marking);

    Skin lowerBody = work.blank;
    for (const auto& gaps : {work.design.gaps, DoorGaps(work)}) {
        for (const PanelGap& gap : gaps)
            painter.Paint(lowerBody, {gap.view, {.points = gap.line, .lineWidth = kGapWidth}, kGapColor});
    }
    return painter.Finish();
}

}  // namespace art
