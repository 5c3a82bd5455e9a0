/*
 * Renders a car as a still picture in software, without a graphics device. `PaintCardPicture` asks
 * for an image twice as wide and high as wanted and averages it down to smooth the edges.
 * `PaintSharp` fills the backdrop, fits the body's bounds to the canvas, and then sends the body
 * and the wheels triangle by triangle through projection and shading. `Canvas` settles overlaps
 * with a depth buffer, so pieces may be drawn in any order.
 */
#include "platform/ads/card_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace platform {
namespace {

using engine::Color;
using engine::Vec3;

constexpr Color kInk{0.043f, 0.051f, 0.078f, 1};
constexpr Color kPanel{0.078f, 0.094f, 0.149f, 1};
constexpr Color kNeon{0.094f, 0.863f, 1.0f, 1};
constexpr Color kUncoloured{0.62f, 0.64f, 0.68f, 1};

// A point in pixels, with y growing downwards. A smaller depth is nearer to the viewer.
struct Projected {
    float x, y, depth;
};

// `depth` holds one value for each pixel, row by row, and must match the size of `pixels`.
struct Canvas {
    engine::Pixmap pixels;
    std::vector<float> depth;

    void Triangle(const std::array<Projected, 3>& p, Color color) {
        // The box is clamped to the canvas, which keeps the writes below in range. A triangle
        // wholly off to one side gives a minimum above its maximum, and the loops do not run.
        const float minX = std::max(0.0f, std::floor(std::min({p[0].x, p[1].x, p[2].x})));
        const float maxX = std::min(pixels.width - 1.0f, std::ceil(std::max({p[0].x, p[1].x, p[2].x})));
        const float minY = std::max(0.0f, std::floor(std::min({p[0].y, p[1].y, p[2].y})));
        const float maxY = std::min(pixels.height - 1.0f, std::ceil(std::max({p[0].y, p[1].y, p[2].y})));
        // Twice the signed area. Its sign follows the winding, and dividing the weights by it
        // makes the inside test work for both windings.
        const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        // A triangle seen edge-on covers nothing, and its weights would divide by almost zero.
        if (std::abs(area) < 1e-6f) return;
        const engine::Pixel pixel = engine::ToPixel(color);
        for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY); ++y) {
            for (int x = static_cast<int>(minX); x <= static_cast<int>(maxX); ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                // Weights say how close the pixel's centre is to each corner, and add up to 1. For
                // corners (0,0), (4,0), (0,4) the area is 16, and pixel (1,1), sampled at
                // (1.5,1.5), gets 0.25, 0.375 and 0.375. A negative weight means that it lies
                // outside.
                const float w0 = ((p[1].x - px) * (p[2].y - py) - (p[2].x - px) * (p[1].y - py)) / area;
                const float w1 = ((p[2].x - px) * (p[0].y - py) - (p[0].x - px) * (p[2].y - py)) / area;
                const float w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float z = w0 * p[0].depth + w1 * p[1].depth + w2 * p[2].depth;
                float& stored = depth[static_cast<std::size_t>(y) * pixels.width + x];
                // At equal depth the triangle drawn first stays.
                if (z >= stored) continue;
                stored = z;
                pixels.At(x, y) = pixel;
            }
        }
    }
};

// Expects a unit normal in view space, turned towards the viewer, where z is negative. Light runs
// from 0.35 for faces turned away from the sun to 1.1 for those facing it, hence the cap at 1.
Color Shade(Color base, Vec3 normal) {
    const Vec3 sun = glm::normalize(Vec3(-0.4f, 0.8f, -0.45f));
    const float light = 0.35f + 0.75f * std::max(0.0f, glm::dot(normal, sun));
    // Zero for a face seen straight on and 0.25 for one seen edge-on; the cube keeps it close to
    // the outline.
    const float rim = 0.25f * std::pow(1 - std::abs(normal.z), 3.0f);  // Catches the backdrop's neon.
    return {std::min(1.0f, base.r * light + rim * kNeon.r), std::min(1.0f, base.g * light + rim * kNeon.g),
            std::min(1.0f, base.b * light + rim * kNeon.b), 1};
}

void Backdrop(engine::Pixmap& pixels) {
    for (int y = 0; y < pixels.height; ++y) {
        // Runs from 0 at the top, which has the panel colour, towards 1 at the bottom, which nears
        // the ink colour.
        const float t = static_cast<float>(y) / pixels.height;
        for (int x = 0; x < pixels.width; ++x) {
            // A soft horizontal band, brightest 72% of the way down, where it adds 0.5 * 0.4 = 0.2
            // of the neon colour.
            const float glow = std::exp(-std::pow((t - 0.72f) * 9, 2.0f)) * 0.5f;
            const Color c{kPanel.r + (kInk.r - kPanel.r) * t + glow * kNeon.r * 0.4f,
                          kPanel.g + (kInk.g - kPanel.g) * t + glow * kNeon.g * 0.4f,
                          kPanel.b + (kInk.b - kPanel.b) * t + glow * kNeon.b * 0.4f, 1};
            pixels.At(x, y) = engine::ToPixel(c);
        }
    }
}

}  // namespace

namespace {

/// Each pixel the mean of a square of `factor` x `factor`.
engine::Pixmap Shrink(const engine::Pixmap& large, int factor) {
    // Whole division: rows or columns left over at the far edges would be dropped.
    // `PaintCardPicture` passes exact multiples.
    engine::Pixmap small(large.width / factor, large.height / factor);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const engine::Pixel& p = large.At(x * factor + dx, y * factor + dy);
                    sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
                }
            }
            const int n = factor * factor;
            // The mean is rounded down: 255, 255, 255 and 0 add up to 765 and give 191.
            small.At(x, y) = {static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n),
                              static_cast<std::uint8_t>(sum[2] / n), static_cast<std::uint8_t>(sum[3] / n)};
        }
    }
    return small;
}

// Declared ahead because `PaintCardPicture` calls it before its definition.
engine::Pixmap PaintSharp(const CardSubject& subject, int width, int height);

}  // namespace

engine::Pixmap PaintCardPicture(const CardSubject& subject, int width, int height) {
    constexpr int kSamples = 2;  // A side: edges are smoothed over four samples a pixel.
    // A 300 x 200 card is painted at 600 x 400 and shrunk back.
    return Shrink(PaintSharp(subject, width * kSamples, height * kSamples), kSamples);
}

namespace {

engine::Pixmap PaintSharp(const CardSubject& subject, int width, int height) {
    // Depth starts at the largest float, so the first triangle to reach a pixel wins it.
    Canvas canvas{engine::Pixmap(width, height), std::vector<float>(static_cast<std::size_t>(width) * height,
                                                                    std::numeric_limits<float>::max())};
    Backdrop(canvas.pixels);

    // Three-quarters from the front left, a little from above.
    const glm::mat3 view = glm::mat3(glm::rotate(glm::mat4(1), glm::radians(-14.0f), Vec3(1, 0, 0)) *
                                     glm::rotate(glm::mat4(1), glm::radians(-145.0f), Vec3(0, 1, 0)));
    // The body alone sets the framing; wheels are drawn at the same scale but do not widen it.
    const engine::Bounds bounds = subject.body.mesh.ComputeBounds();
    // Without a body there is nothing to fit, so the result is the bare backdrop, without wheels.
    // The move is needed because returning a member of a local would copy it.
    if (bounds.IsEmpty()) return std::move(canvas.pixels);
    float extent = 0;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose maximum or minimum for x, y and z: 5 is binary 101 and
        // takes the maximum x, minimum y and maximum z.
        const Vec3 p{corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                     corner & 4 ? bounds.max.z : bounds.min.z};
        const Vec3 v = view * (p - bounds.Centre());
        // Width is converted into terms of height, so one number covers both directions. On 600 x
        // 400, a corner at x = 3, y = 1 counts as max(3 * 400 / 600, 1) = 2.
        extent = std::max({extent, std::abs(v.x) * height / width, std::abs(v.y)});
    }
    // The farthest corner lands 42% of the width or height from the centre. An extent of 2 at
    // height 400 gives 168 / 2 = 84, which puts x = 3 at 252 pixels, 42% of 600. The lower limit
    // avoids dividing by zero for a body without size.
    const float scale = height * 0.42f / std::max(extent, 0.01f);
    const auto project = [&](Vec3 p) {
        const Vec3 v = view * (p - bounds.Centre());
        // A parallel projection: depth does not change the size. The centre sits at 55% of the
        // height, so the body reaches down to 97% at most.
        return Projected{width * 0.5f + v.x * scale, height * 0.55f - v.y * scale, v.z};
    };

    const auto draw = [&](const CardSubject::Piece& piece, const glm::mat4& place) {
        const engine::MeshData& mesh = piece.mesh;
        std::vector<Vec3> points(mesh.positions.size());
        std::vector<Projected> corners(mesh.positions.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            points[i] = Vec3(place * glm::vec4(mesh.positions[i], 1));
            corners[i] = project(points[i]);
        }
        // A mirror image turns the triangles over.
        const float facing = glm::determinant(glm::mat3(place)) < 0 ? -1.0f : 1.0f;
        // Index of the submesh that holds the current triangle. It moves forwards along with `i`,
        // so the ends must be in ascending order: with ends 300 and 900, the triangle at index 300
        // belongs to part 1.
        std::size_t part = 0;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const std::uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
            Vec3 normal = facing * (view * glm::cross(points[ib] - points[ia], points[ic] - points[ia]));
            const float length = glm::length(normal);
            // A triangle without area has no direction, and normalizing it would divide by zero.
            if (length < 1e-12f) continue;
            normal /= length;
            // Two-sided, so open edges show no holes; back faces sit a little deeper, so that a lining just
            // under a panel never shows through it.
            const bool isBack = normal.z > 0;
            if (isBack) normal = -normal;
            std::array<Projected, 3> triangle{corners[ia], corners[ib], corners[ic]};
            if (isBack) {
                // Measured in the model's units, as the view rotates without scaling.
                for (Projected& corner : triangle) corner.depth += 0.03f;
            }
            while (part < mesh.submeshEnds.size() && i >= mesh.submeshEnds[part]) ++part;
            Color color = part < piece.partColors.size() ? piece.partColors[part] : kUncoloured;
            // Mesh colours count just when the piece brings no part colours. The first corner's
            // colour then serves the whole triangle, unless its alpha is zero.
            if (piece.partColors.empty() && !mesh.colors.empty() && mesh.colors[ia].a > 0)
                color = mesh.colors[ia];
            canvas.Triangle(triangle, Shade(color, normal));
        }
    };

    draw(subject.body, glm::mat4(1));
    for (const CardSubject::Wheel& wheel : subject.wheels) {
        // The last factor acts on the points first: a wheel is mirrored, spun about its axle,
        // steered, and finally moved to its centre. Another order would swing it around the wrong
        // point.
        glm::mat4 place = glm::translate(glm::mat4(1), wheel.centre);
        place = glm::rotate(place, glm::radians(wheel.steer), Vec3(0, 1, 0));
        place = glm::rotate(place, glm::radians(wheel.spin), Vec3(1, 0, 0));
        // One wheel model serves both sides, mirrored where x is positive. The negative
        // determinant this causes is what `facing` corrects in `draw`.
        if (wheel.centre.x > 0) place = glm::scale(place, Vec3(-1, 1, 1));
        for (const CardSubject::Piece& piece : subject.wheel) draw(piece, place);
    }
    return std::move(canvas.pixels);
}

}  // namespace

}  // namespace platform
