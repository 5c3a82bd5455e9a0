/*
 * Tests how decals are stamped onto a real car body, how brush tools change their settings, and
 * how the paint layers preview, apply and undo. The car tests share one body and one PaintSurface.
 * Each aims a ray at the paint, makes a projector from the hit, draws a stamp, and compares the
 * stamped texels with their positions and normals on the car. A texel is identified by its index
 * in the picture, row times width plus column, which links stamps, the texel map and the layers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "art/cars/car_model.h"
#include "platform/painting/decal_stamp.h"
#include "platform/painting/paint_layers.h"
#include "platform/painting/paint_surface.h"

namespace platform {
namespace {

using engine::Pixel;
using engine::Vec3;

constexpr int kSide = 1024;
constexpr Pixel kRed{220, 20, 30, 255};

/// A real car body, made ready for painting once for all the tests.
class CarPainting : public testing::Test {
protected:
    // Runs once before the first test of the suite. The tests only read the two objects, so
    // sharing them does not tie one test to another.
    static void SetUpTestSuite() {
        const engine::Assets assets;
        body = new engine::MeshData(art::BuildCarModel(assets, "nissan_silvia_s13").body);
        surface = new PaintSurface(*body, art::CarModel::kPaint, kSide, kSide);
    }
    static void TearDownTestSuite() {
        // Deleted before the body it was built from.
        delete surface;
        delete body;
    }

    /// Where a ray from outside meets the paint, as the player's pointer would.
    static DecalProjector AimAt(Vec3 from, Vec3 towards, const DecalBrush& brush) {
        const auto hit = surface->Aim(from, glm::normalize(towards - from));
        EXPECT_TRUE(hit) << "the ray missed the paint";
        // After a miss the fallback point and normal let the test go on to report its failures,
        // where reading the empty hit would be undefined.
        return DecalProjector::Aim(brush, hit ? hit->point : towards, hit ? hit->normal : Vec3(0, 1, 0),
                                   engine::kUp);
    }

    static std::map<std::uint32_t, Pixel> Painted(const DecalProjector& projector, const DecalBrush& brush) {
        Stamp stamp;
        DrawStamp(surface->Grid(), projector, brush, stamp);
        std::map<std::uint32_t, Pixel> painted;
        // If a stamp lists a pixel twice, the later colour wins here, whereas PaintLayers::Apply
        // blends both.
        for (const StampTexel& texel : stamp) painted[texel.pixel] = texel.color;
        return painted;
    }

    static DecalBrush RedSquare(float size) {
        DecalBrush brush;
        // Dividing by 255 lets the stamped colour come back as exactly kRed. Hardness 100 keeps
        // the square's edges sharp, so the texels inside have full alpha.
        brush.color = {kRed.r / 255.0f, kRed.g / 255.0f, kRed.b / 255.0f, 1};
        brush.size = size;
        brush.hardness = 100;
        return brush;
    }

    /// The texels of the map within `radius` of a point.
    static std::vector<TexelMap::Texel> Near(Vec3 point, float radius) {
        std::vector<TexelMap::Texel> near;
        for (const TexelMap::Texel& texel : surface->Map().Texels())
            if (glm::distance(texel.position, point) < radius) near.push_back(texel);
        return near;
    }

    static inline engine::MeshData* body = nullptr;
    static inline PaintSurface* surface = nullptr;
};

TEST_F(CarPainting, StampAcrossTheSeamOfBothHalvesPaintsBothAlike) {
    // The bonnet's middle is where the right half of the picture meets the left half's reflection.
    const engine::Bounds bounds = body->ComputeBounds();
    // One unit above the highest point, on the centre line and 70% of the way to the front. The
    // ray goes straight down from here.
    const Vec3 bonnet(0, bounds.max.y + 1, bounds.max.z * 0.7f);
    const DecalBrush brush = RedSquare(0.3f);
    const DecalProjector projector = AimAt(bonnet, bonnet - Vec3(0, 2, 0), brush);
    const auto painted = Painted(projector, brush);

    // Well inside a square 0.3 across, so each of these texels must have the full colour, away
    // from its edges.
    const auto near = Near(projector.centre, 0.06f);
    bool topHalf = false, bottomHalf = false;
    for (const TexelMap::Texel& texel : near) {
        // An assertion, because the at() below would throw for a missing pixel.
        ASSERT_TRUE(painted.contains(texel.pixel)) << "a texel near the middle was missed";
        EXPECT_EQ(painted.at(texel.pixel), kRed);
        (texel.pixel / kSide < kSide / 2 ? topHalf : bottomHalf) = true;
    }
    // Dividing a pixel index by the width gives its row: 511 is the last of the top half, 512 the
    // first of the bottom half. Finding both shows that the stamp crossed from one half of the
    // picture to the other.
    EXPECT_TRUE(topHalf && bottomHalf) << "the stamp did not reach across the middle of the car";
}

TEST_F(CarPainting, FilteredPaintReachesTheEdgesOfEveryChart) {
    const engine::Bounds bounds = body->ComputeBounds();
    const Vec3 door(bounds.max.x + 1, 0.7f, 0);
    const DecalBrush brush = RedSquare(0.8f);
    const DecalProjector projector = AimAt(door, Vec3(0, 0.7f, 0), brush);
    Stamp stamp;
    DrawStamp(surface->Grid(), projector, brush, stamp);
    // Starts from an empty paint layer, so all the alpha measured below comes from this one stamp.
    PaintLayers layers(kSide, kSide, engine::Pixmap(kSide, kSide));
    layers.Apply(stamp);

    // The graphics card reads the paint bilinearly, so the texels just outside a chart count too. The
    // corners of the triangles, many of them on the edges of their charts, show the full colour.
    const engine::Pixmap& paint = layers.Paint();
    // A range of positions in the index list, not of vertices. A vertex shared by several
    // triangles is therefore checked once for each.
    const auto [first, end] = SubmeshRange(*body, art::CarModel::kPaint);
    int checked = 0;
    for (std::uint32_t i = first; i < end; ++i) {
        const std::uint32_t vertex = body->indices[i];
        // The square reaches 0.4 from its centre, so 0.3 keeps clear of its own edge.
        if (glm::distance(body->positions[vertex], projector.centre) > 0.3f) continue;
        if (glm::dot(body->normals[vertex], -projector.forward) < 0.6f) continue;  // Fading as it turns away.
        // Texel centres lie half a texel in, hence the 0.5. A coordinate of 0.25 becomes 0.25 *
        // 1024 - 0.5 = 255.5, half way between texels 255 and 256.
        const engine::Vec2 at = body->uvs[vertex] * static_cast<float>(kSide) - 0.5f;
        const glm::ivec2 corner(glm::floor(at));
        float alpha = 0;
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
                const glm::ivec2 texel = glm::clamp(corner + glm::ivec2(dx, dy), 0, kSide - 1);
                const engine::Vec2 f = at - engine::Vec2(corner);
                // The four weights add up to 1, so four solid texels give 255. With the point
                // midway between them, a single empty one would bring that down to about 191.
                alpha += (dx ? f.x : 1 - f.x) * (dy ? f.y : 1 - f.y) * paint.At(texel.x, texel.y).a;
            }
        }
        EXPECT_GT(alpha, 250) << "a seam shows at " << at.x << ", " << at.y;
        ++checked;
    }
    // Guards against a pass without evidence, should the two filters above skip nearly every
    // corner.
    EXPECT_GT(checked, 50);
}

TEST_F(CarPainting, StampOnOneSideLeavesTheOtherSideAndTheFarSurfacesAlone) {
    const engine::Bounds bounds = body->ComputeBounds();
    const DecalBrush brush = RedSquare(3);  // Longer than the car is high.
    const DecalProjector projector = AimAt(Vec3(bounds.max.x + 1, 0.6f, 0.3f), Vec3(0, 0.6f, 0.3f), brush);
    const auto painted = Painted(projector, brush);
    // The checks in the loop below would pass on an empty stamp, so a large one is required first.
    ASSERT_GT(painted.size(), 10000u);

    std::map<std::uint32_t, const TexelMap::Texel*> texels;
    // Finds a texel's place on the car from its pixel index, since a stamp carries just the index
    // and the colour.
    for (const TexelMap::Texel& texel : surface->Map().Texels()) texels[texel.pixel] = &texel;
    for (const auto& [pixel, color] : painted) {
        const TexelMap::Texel& texel = *texels.at(pixel);
        // The stamp comes from the right, where x is positive. The small allowance admits texels
        // at the very middle of the car.
        EXPECT_GT(texel.position.x, -0.05f) << "painted on the far side";
        // The projector looks along forward, so a surface that faces it has a normal pointing the
        // other way, which makes this product positive.
        EXPECT_GT(glm::dot(texel.normal, -projector.forward), 0) << "painted on a surface turned away";
    }
}

TEST_F(CarPainting, MirroredStampLandsAcrossTheCarAndReadsTheSameWay) {
    const engine::Bounds bounds = body->ComputeBounds();
    // A picture whose left half alone is ink.
    engine::Pixmap halfInk(8, 8);
    // Columns 0 to 3 get ink and columns 4 to 7 stay empty, so the middle of the painted area
    // shows which way round the picture lies.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) halfInk.At(x, y) = {255, 255, 255, 255};
    DecalBrush brush = RedSquare(0.4f);
    brush.texture = std::make_shared<engine::Texture>(halfInk);

    const DecalProjector projector = AimAt(Vec3(bounds.max.x + 1, 0.6f, 0.5f), Vec3(0, 0.6f, 0.5f), brush);
    const DecalProjector mirrored = projector.MirroredX();
    // Mirroring negates x and leaves height and length alone.
    EXPECT_NEAR(glm::distance(mirrored.centre, projector.centre * Vec3(-1, 1, 1)), 0, 1e-5f);

    // Averages where the painted texels lie on the car. The count is held to at least 1 in the
    // division, so an empty stamp fails the check above it without dividing by zero.
    const auto middleOf = [&](const DecalProjector& aimed) {
        Vec3 sum(0);
        int count = 0;
        std::map<std::uint32_t, const TexelMap::Texel*> texels;
        for (const TexelMap::Texel& texel : surface->Map().Texels()) texels[texel.pixel] = &texel;
        for (const auto& [pixel, color] : Painted(aimed, brush)) {
            sum += texels.at(pixel)->position;
            ++count;
        }
        EXPECT_GT(count, 100);
        return sum / static_cast<float>(std::max(count, 1));
    };
    const Vec3 right = middleOf(projector), left = middleOf(mirrored);
    EXPECT_GT(right.x, 0.5f);
    EXPECT_LT(left.x, -0.5f);
    // Seen from outside the right side, its left is towards the tail; from outside the left side, towards
    // the nose.
    EXPECT_LT(right.z, projector.centre.z - 0.05f);
    // A plain reflection would have moved the ink towards the tail on this side as well, and any
    // lettering would read backwards.
    EXPECT_GT(left.z, mirrored.centre.z + 0.05f);
}

TEST_F(CarPainting, OpacityAndHardnessShapeTheCoverage) {
    const engine::Bounds bounds = body->ComputeBounds();
    const Vec3 from(bounds.max.x + 1, 0.6f, 0), to(0, 0.6f, 0);
    DecalBrush brush = RedSquare(0.5f);
    brush.opacity = 0.5f;
    brush.hardness = 1;
    // Aimed once for both hardnesses, so the two stamps cover the same texels and differ in
    // softness alone.
    const DecalProjector projector = AimAt(from, to, brush);
    const auto soft = Painted(projector, brush);
    brush.hardness = 8;
    const auto hard = Painted(projector, brush);

    // Gives the alpha at a fraction of the half width from the centre: 0 is the middle and 1 the
    // right edge. A point the stamp did not touch counts as 0.
    const auto at = [&](const std::map<std::uint32_t, Pixel>& painted, float across) {
        const Vec3 point = projector.centre + across * projector.halfSize.x * projector.right;
        const auto near = Near(point, 0.01f);
        EXPECT_FALSE(near.empty());
        const auto found = near.empty() ? painted.end() : painted.find(near.front().pixel);
        return found == painted.end() ? 0 : found->second.a;
    };
    // Half opacity gives 0.5 * 255 = 127.5, and the allowance of 3 covers rounding.
    EXPECT_NEAR(at(soft, 0), 128, 3);
    EXPECT_LT(at(soft, 0.97f), at(hard, 0.97f));
    // Three hundredths from the edge the harder brush still has its full half opacity, while the
    // softer one has begun to fade.
    EXPECT_NEAR(at(hard, 0.97f), 128, 3);
}

// The edge tools soften a picture's own outline, not the square it lies in: every halving of the hardness
// widens the soft band round a round badge in the middle of its picture, and the middle stays solid.
TEST_F(CarPainting, HardnessSoftensThePicturesOwnOutlineAtEachStep) {
    // White everywhere, with alpha 0 outside the badge, so that blending across the outline
    // changes the alpha and not the colour.
    engine::Pixmap disc(512, 512, {255, 255, 255, 0});
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            // Measured from the pixel's centre to the middle of the picture. The alpha falls from
            // full to nothing between 179.5 and 180.5, so a pixel at exactly 180 gets half.
            const float distance = glm::length(engine::Vec2(x + 0.5f, y + 0.5f) - 256.0f);
            disc.At(x, y).a =
                static_cast<std::uint8_t>(std::lround(255 * engine::Clamp01(180.5f - distance)));
        }
    }
    const engine::Bounds bounds = body->ComputeBounds();
    DecalBrush brush = RedSquare(0.8f);
    brush.texture = std::make_shared<engine::Texture>(disc, engine::Texture::Filter::Bilinear);
    const DecalProjector projector = AimAt(Vec3(bounds.max.x + 1, 0.6f, 0), Vec3(0, 0.6f, 0), brush);

    std::size_t lastBand = 0;
    // Ordered from hard to soft, because each band is compared with the one before it.
    for (const float hardness : {8.0f, 4.0f, 2.0f, 1.0f, 0.5f, 0.25f}) {
        brush.hardness = hardness;
        const auto painted = Painted(projector, brush);
        // Counts the texels that are neither nearly clear nor nearly solid, with alpha from 13 to
        // 242.
        const std::size_t band = std::ranges::count_if(
            painted, [](const auto& texel) { return texel.second.a > 12 && texel.second.a < 243; });
        // Each step must widen the band by more than a quarter: after 400 texels, at least 501.
        // For the first hardness any soft texel will do.
        EXPECT_GT(band, lastBand + lastBand / 4) << "hardness " << hardness << " looks like the one before";
        lastBand = band;
        const auto middle = Near(projector.centre, 0.01f);
        ASSERT_FALSE(middle.empty());
        EXPECT_GE(painted.at(middle.front().pixel).a, 250) << "hardness " << hardness;
        // Well outside the badge nothing lands, however soft.
        for (const auto& texel : Near(projector.centre + 0.55f * projector.right, 0.01f))
            EXPECT_FALSE(painted.contains(texel.pixel)) << "hardness " << hardness;
    }
}

TEST_F(CarPainting, PointerThroughAWindowPaintsNothing) {
    // The right side window that faces most squarely out, from beside the car; the far door lies beyond it.
    const auto [first, end] = SubmeshRange(*body, art::CarModel::kWindow);
    Vec3 glass(0);
    float best = 0;
    // Three indices make a triangle. The cross product's length is twice the area, so its x part
    // favours triangles that are large as well as facing right.
    for (std::uint32_t i = first; i + 2 < end; i += 3) {
        const Vec3 a = body->positions[body->indices[i]], b = body->positions[body->indices[i + 1]],
                   c = body->positions[body->indices[i + 2]];
        const Vec3 face = glm::cross(b - a, c - a);
        if (face.x > best) {
            best = face.x;
            glass = (a + b + c) / 3.0f;
        }
    }
    ASSERT_GT(best, 0);
    const Vec3 from = glass + Vec3(3, 0, 0);
    // The ray meets the glass first and must stop there, although paint lies farther along it.
    EXPECT_FALSE(surface->Aim(from, -engine::kRight));
    // Subtracting glass.y - 0.6 puts the start at a height of 0.6, with x and z unchanged.
    EXPECT_TRUE(surface->Aim(from - Vec3(0, glass.y - 0.6f, 0), -engine::kRight))
        << "the door below is paint";
}

TEST(DecalBrushTools, ChangeTheBrushAsTheirTableSays) {
    // One row of the table: a brush, the tool used on it, and all the values expected afterwards.
    // The tools capture nothing, so they convert to plain function pointers.
    struct Case {
        const char* tool;
        void (*use)(DecalBrush&);
        DecalBrush before;
        float angle, opacity, hardness;
        engine::Vec2 scale;
    };
    const auto brush = [](float angle, float opacity, engine::Vec2 scale = {1, 1}, float hardness = 1) {
        DecalBrush b;
        b.angle = angle;
        b.opacity = opacity;
        b.scale = scale;
        b.hardness = hardness;
        return b;
    };
    // Angles wrap into the range from -180 up to but not including 180: 170 + 90 = 260 becomes 260
    // - 360 = -100, and 180 itself becomes -180. Opacity stops at 0 and 1. Scaling keeps the sign,
    // so a flipped brush stays flipped. Resetting restores angle and scale but leaves opacity and
    // hardness.
    const Case cases[] = {
        {"angle past 180", [](DecalBrush& b) { b.IncrementAngle(90); }, brush(170, 1), -100, 1, 1, {1, 1}},
        {"angle below -180", [](DecalBrush& b) { b.IncrementAngle(-90); }, brush(-170, 1), 100, 1, 1, {1, 1}},
        {"angle onto 180", [](DecalBrush& b) { b.IncrementAngle(10); }, brush(170, 1), -180, 1, 1, {1, 1}},
        {"opacity up", [](DecalBrush& b) { b.IncrementOpacity(0.5f); }, brush(0, 0.8f), 0, 1, 1, {1, 1}},
        {"opacity down", [](DecalBrush& b) { b.IncrementOpacity(-0.5f); }, brush(0, 0.3f), 0, 0, 1, {1, 1}},
        {"flip across", [](DecalBrush& b) { b.FlipHorizontal(); }, brush(0, 1, {2, 3}), 0, 1, 1, {-2, 3}},
        {"flip up", [](DecalBrush& b) { b.FlipVertical(); }, brush(0, 1, {2, 3}), 0, 1, 1, {2, -3}},
        {"scale", [](DecalBrush& b) { b.MultiplyScale(1.5f); }, brush(0, 1, {-2, 3}), 0, 1, 1, {-3, 4.5f}},
        {"scale x", [](DecalBrush& b) { b.MultiplyScaleX(0.5f); }, brush(0, 1, {2, 3}), 0, 1, 1, {1, 3}},
        {"scale y", [](DecalBrush& b) { b.MultiplyScaleY(2); }, brush(0, 1, {2, 3}), 0, 1, 1, {2, 6}},
        {"hardness",
         [](DecalBrush& b) { b.MultiplyHardness(0.5f); },
         brush(0, 1, {1, 1}, 4),
         0,
         1,
         2,
         {1, 1}},
        {"reset", [](DecalBrush& b) { b.ResetBrush(); }, brush(45, 0.4f, {-2, 3}, 4), 0, 0.4f, 4, {1, 1}},
    };
    // Every field is compared for each tool, so one that disturbs a setting it should leave alone
    // is caught too.
    for (const Case& c : cases) {
        DecalBrush b = c.before;
        c.use(b);
        EXPECT_FLOAT_EQ(b.angle, c.angle) << c.tool;
        EXPECT_FLOAT_EQ(b.opacity, c.opacity) << c.tool;
        EXPECT_FLOAT_EQ(b.hardness, c.hardness) << c.tool;
        EXPECT_FLOAT_EQ(b.scale.x, c.scale.x) << c.tool;
        EXPECT_FLOAT_EQ(b.scale.y, c.scale.y) << c.tool;
    }
}

TEST(PaintLayers, PreviewShowsWithoutPaintingAndStepsUndoAndRedo) {
    PaintLayers layers(64, 64, engine::Pixmap(64, 64));
    // The starting point for asking which rows have changed since.
    const std::uint64_t published = layers.Shown()->Revision();

    // Two small changes far apart are sent as two bands, not as all the rows between them.
    layers.Preview({{64 * 10 + 5, kRed}, {64 * 50 + 5, kRed}});
    layers.Publish();
    EXPECT_EQ(layers.Shown()->Pixels().At(5, 10), kRed);
    // The preview is visible in the shown texture while the paint itself stays untouched.
    EXPECT_EQ(layers.Paint().At(5, 10), Pixel{});
    const auto sent = layers.Shown()->ChangedBandsSince(published);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, 10);
    EXPECT_EQ(sent[0].count, 1);
    EXPECT_EQ(sent[1].first, 50);
    EXPECT_EQ(sent[1].count, 1);
    // And only the columns that changed: the preview moved from column 5 to 40 of row 50 sends both.
    const std::uint64_t moved = layers.Shown()->Revision();
    // A new preview replaces the old one, so the texels it leaves behind must be sent again as
    // well, to clear them.
    layers.Preview({{64 * 50 + 40, kRed}, {64 * 51 + 20, kRed}});
    layers.Publish();
    const auto narrow = layers.Shown()->ChangedBandsSince(moved);
    ASSERT_EQ(narrow.size(), 2u);
    EXPECT_EQ((std::array{narrow[0].first, narrow[0].count, narrow[0].left, narrow[0].columns}),
              (std::array{10, 1, 5, 1}));
    // Row 50 loses column 5 and gains column 40, and row 51 gains column 20. As neighbours they
    // form one band from column 5 to 40, which is 40 - 5 + 1 = 36 columns.
    EXPECT_EQ((std::array{narrow[1].first, narrow[1].count, narrow[1].left, narrow[1].columns}),
              (std::array{50, 2, 5, 36}));
    EXPECT_EQ(layers.Shown()->Pixels().At(5, 50), Pixel{});
    EXPECT_EQ(layers.Shown()->Pixels().At(40, 50), kRed);

    // The same texel twice in one stamp is laid on twice. The second pass adds 128 * (1 - 128 /
    // 255), about 64, to the first 128, giving 192.
    layers.Apply({{64 * 20 + 5, Pixel{0, 0, 255, 128}}, {64 * 20 + 5, Pixel{0, 0, 255, 128}}});
    layers.Publish();
    EXPECT_FALSE(layers.HasPreview());
    EXPECT_EQ(layers.Shown()->Pixels().At(5, 10), Pixel{}) << "the preview outlived the stamp";
    EXPECT_EQ(layers.Paint().At(5, 20), (Pixel{0, 0, 255, 192}));

    // One step takes back the whole stamp, both passes together.
    ASSERT_TRUE(layers.Undo());
    EXPECT_EQ(layers.Paint().At(5, 20), Pixel{});
    ASSERT_TRUE(layers.Redo());
    layers.Publish();
    EXPECT_EQ(layers.Shown()->Pixels().At(5, 20), (Pixel{0, 0, 255, 192}));

    // Three more stamps than the history holds, so the oldest are forgotten. Undo returns false
    // once nothing is left, which ends the count.
    for (std::size_t i = 0; i < PaintLayers::kUndoLevels + 3; ++i) layers.Apply({{0, kRed}});
    std::size_t undone = 0;
    while (layers.Undo()) ++undone;
    EXPECT_EQ(undone, PaintLayers::kUndoLevels);
}

// The first argument lies on top. A clear top leaves the bottom as it was, and half-clear white
// over solid black gives 255 * 128 / 255 = 128.
TEST(Over, LaysStraightAlphaOverStraightAlpha) {
    EXPECT_EQ(Over({255, 0, 0, 255}, {0, 255, 0, 255}), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(Over({255, 0, 0, 0}, {0, 255, 0, 255}), (Pixel{0, 255, 0, 255}));
    // Over an empty texel the colour keeps its full strength of 255. Mixing in the black of a
    // texel with no alpha would darken the edges of stamps.
    EXPECT_EQ(Over({255, 0, 0, 128}, {0, 0, 0, 0}), (Pixel{255, 0, 0, 128}));
    EXPECT_EQ(Over({255, 255, 255, 128}, {0, 0, 0, 255}), (Pixel{128, 128, 128, 255}));
}

}  // namespace
}  // namespace platform
