#include "platform/ads/card_picture.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using engine::Color;
using engine::MeshData;
using engine::Vec3;

/// A square in the y-z plane at `x`, `size` across.
MeshData Square(float x, float size) {
    MeshData mesh;
    const float h = size / 2;
    mesh.positions = {{x, -h, -h}, {x, h, -h}, {x, h, h}, {x, -h, h}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

/// Counts the pixels that are mostly red, in the left and right halves of the picture.
std::pair<int, int> RedPixels(const engine::Pixmap& picture) {
    std::pair<int, int> counts{0, 0};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const engine::Pixel p = picture.At(x, y);
            if (p.r > 2 * p.g + 40 && p.r > 2 * p.b + 40)
                ++(x < picture.width / 2 ? counts.first : counts.second);
        }
    }
    return counts;
}

CardSubject Subject() {
    // A grey slab for a body, and a wheel that is a red plate on its outer side.
    CardSubject subject;
    subject.body.mesh = Square(0, 3);
    for (Vec3& p : subject.body.mesh.positions) p = {p.y / 2, 0.3f + p.x, p.z};
    subject.body.partColors = {Color{0.5f, 0.5f, 0.5f, 1}};
    subject.wheel = {{Square(-0.1f, 0.6f), {Color{0.9f, 0.05f, 0.05f, 1}}}};
    return subject;
}

TEST(CardPicture, EveryWheelGetsTheWheelsPiecesWithTheirFaceOutwards) {
    CardSubject subject = Subject();
    const std::pair<int, int> none = RedPixels(PaintCardPicture(subject, 320, 160));
    EXPECT_EQ(none.first + none.second, 0);

    // Seen from the front left, the front wheel is on the picture's left and the rear one on its right.
    subject.wheels = {{.centre = {-0.75f, 0.3f, 1.2f}}, {.centre = {-0.75f, 0.3f, -1.2f}}};
    const std::pair<int, int> left = RedPixels(PaintCardPicture(subject, 320, 160));
    EXPECT_GT(left.first, 50);
    EXPECT_GT(left.second, 50);

    // On the right, the mirror image puts the plate on the far side, behind the body.
    for (CardSubject::Wheel& wheel : subject.wheels) wheel.centre.x = 0.75f;
    const std::pair<int, int> right = RedPixels(PaintCardPicture(subject, 320, 160));
    EXPECT_LT(right.first + right.second, left.first + left.second);
}

TEST(CardPicture, SteeringTurnsTheWheelAboutTheUpright) {
    CardSubject subject = Subject();
    subject.wheels = {{.centre = {-0.75f, 0.3f, 1.2f}}};
    const int straight = RedPixels(PaintCardPicture(subject, 320, 160)).first;
    subject.wheels[0].steer = 60;  // Its face turns towards the camera.
    EXPECT_GT(RedPixels(PaintCardPicture(subject, 320, 160)).first, straight * 5 / 4);
}

}  // namespace
}  // namespace platform
