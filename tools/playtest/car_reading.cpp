/*
 * Describes the player's car as text, one property at a time, from the objects in the world.
 * ReadCar finds the car, looks the property up in kProperties and calls its reading;
 * CarValueMatches compares such a text with an expected one. An unknown property or the lack of a
 * usable car gives an empty text, while a reading that finds its part missing says so in words,
 * such as "no paint".
 */
#include "playtest/car_reading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include "art/cars/car_model.h"
#include "art/cars/parts/rims.h"
#include "engine/core/image_file.h"
#include "engine/core/text.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/projector.h"
#include "game/race/vehicle/car_body.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/race/wheels/rotavel.h"

namespace playtest {
namespace {

using engine::SceneObject;

// Number prints three decimals, so rounding accounts for at most 0.0005 of this.
constexpr float kNumberTolerance = 0.005f;
/// Paint nearer the car's middle than this is on neither side of it.
constexpr float kMiddleMetres = 0.05f;
/// A mirrored decal puts about as much paint on the one side as on the other.
constexpr float kLeastMirroredShare = 0.5f;
constexpr std::uint8_t kPaintedAlpha = 128;
/// Samples along a triangle's side, which keeps a long sliver from costing more than a texture's worth.
constexpr int kMostTriangleSteps = 64;
/// Samples across a livery and a picture, in each direction.
constexpr int kLiverySamples = 16;
/// The mean difference of a channel, of 255, that a resized copy of a picture stays within.
constexpr float kSamePictureDifference = 12;

/// What the readings need of the car.
struct Car {
    // All four are references, so a Car must not outlive the call that it is made for.
    const engine::World& world;
    SceneObject& object;
    const game::VehicleManager& rig;
    const std::filesystem::path& pictures;

    SceneObject* Child(std::string_view name) const {
        return object.Search([&](const SceneObject& part) { return part.Name() == name; });
    }
    engine::Material* Paint() const {
        SceneObject* body = Child("Body");
        auto* renderer = body ? body->Get<engine::MeshRenderer>() : nullptr;
        // Guards the index below: a renderer with too few materials has no paint slot, and the
        // result is null, as it is without a body.
        if (!renderer || renderer->materials.size() <= art::CarModel::kPaint) return nullptr;
        return renderer->materials[art::CarModel::kPaint].get();
    }
    std::vector<const game::Rotavel*> Wheels() const {
        std::vector<const game::Rotavel*> wheels;
        object.ForEach([&](const SceneObject& part) {
            if (const auto* wheel = part.Get<game::Rotavel>()) wheels.push_back(wheel);
        });
        return wheels;
    }
};

std::string Number(float value) { return fmt::format("{:.3f}", value); }

std::string Hex(const engine::Color& color) {
    const engine::Pixel pixel = engine::ToPixel(color);
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", pixel.r, pixel.g, pixel.b, pixel.a);
}

const engine::Pixel& Sample(const engine::Pixmap& picture, engine::Vec2 uv) {
    // Takes the nearest texel and holds to the edge instead of wrapping: in a width of 256, 0.5
    // gives column 128, while 1.0 gives 256, clamped to 255. The picture must not be empty, as the
    // clamp would then have its bounds the wrong way round; both callers check that first.
    const auto at = [](float share, int size) { return std::clamp(int(share * size), 0, size - 1); };
    return picture.At(at(uv.x, picture.width), at(uv.y, picture.height));
}

std::string Paint(const Car& car) {
    const engine::Material* paint = car.Paint();
    return paint ? Hex(paint->Get<engine::Color>("_Color")) : "no paint";
}

/// The design whose rim the wheels carry: the one that the records name, if the wheels' mesh is built from
/// it.
std::string Rim(const Car& car) {
    const std::vector<const game::Rotavel*> wheels = car.Wheels();
    const auto* body = car.object.Get<game::CarBody>();
    if (wheels.empty() || !body) return "no wheels";
    const int design = car.rig.carSkinData.wheelRimIndex;
    // Built with the body's own detail because the vertices are compared exactly, one by one. A
    // record that names one design while the wheels carry another is thus found out.
    const engine::MeshData expected = art::BuildRim(car.world.assets, design, body->Detail());
    const bool isThatDesign = std::ranges::all_of(wheels, [&](const game::Rotavel* wheel) {
        // A single wheel without a mesh, or with other vertices, makes the whole set fail.
        return wheel->ExternalSpokesMesh && wheel->ExternalSpokesMesh->Data().positions == expected.positions;
    });
    return isThatDesign ? std::to_string(design) : fmt::format("not the recorded design {}", design);
}

std::string RimSize(const Car& car) {
    const std::vector<const game::Rotavel*> wheels = car.Wheels();
    if (wheels.empty()) return "no wheels";
    const float diameter = wheels.front()->RimDiameter;
    // Compared exactly, without a tolerance: one wheel that differs at all makes the set uneven.
    const bool isEven =
        std::ranges::all_of(wheels, [&](const auto* wheel) { return wheel->RimDiameter == diameter; });
    return isEven ? Number(diameter) : "uneven";
}

std::string Neon(const Car& car) {
    const SceneObject* neon = car.Child("Neon");
    const auto* glow = neon ? neon->Get<engine::Projector>() : nullptr;
    if (!glow || !glow->material) return "no neon";
    // Neon that exists but is switched off reads differently from neon that the car lacks.
    return neon->IsActiveSelf() ? Hex(glow->material->Get<engine::Color>("_Color")) : "off";
}

std::string Spoiler(const Car& car) {
    SceneObject* spoilers = car.Child("Spoilers");
    if (!spoilers) return "no spoilers";
    std::vector<int> shown;
    int index = 0;
    for (const SceneObject& spoiler : spoilers->Children()) {
        if (spoiler.IsActiveSelf()) shown.push_back(index);
        // Hidden spoilers are counted too, so the number is the place among the children: if only
        // the third is shown, the reading is "2".
        ++index;
    }
    if (shown.empty()) return "none";
    return shown.size() == 1 ? std::to_string(shown.front()) : "several";
}

/// Which sides of the body the decal's paint lands on. Each triangle of the painted part is sampled about
/// every other texel, since a stamp may fall between the vertices.
std::string Decal(const Car& car) {
    const engine::Material* paint = car.Paint();
    const engine::TexturePtr decal = paint ? paint->Get<engine::TexturePtr>("_DecalTex") : nullptr;
    SceneObject* body = car.Child("Body");
    const auto* renderer = body ? body->Get<engine::MeshRenderer>() : nullptr;
    if (!decal || decal->Pixels().pixels.empty() || !renderer || !renderer->mesh) return "none";

    const engine::MeshData& mesh = renderer->mesh->Data();
    const engine::Pixmap& pixels = decal->Pixels();
    // Positions and texture coordinates are read with the same vertex number below, so the two
    // lists must be equally long.
    if (mesh.uvs.size() != mesh.positions.size()) return "unmapped";
    // Only the first submesh is examined; a mesh that is not divided counts as a whole.
    const std::size_t end = mesh.submeshEnds.empty() ? mesh.indices.size() : mesh.submeshEnds.front();
    const engine::Vec2 texels(pixels.width, pixels.height);
    std::array<long, 2> painted{};  // Left, right.
    // Adding to `first` instead of subtracting from `end` avoids wrapping below zero when there
    // are fewer than two indices, and skips an incomplete last triangle.
    for (std::size_t first = 0; first + 2 < end; first += 3) {
        std::array<engine::Vec3, 3> corners;
        std::array<engine::Vec2, 3> uvs;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t vertex = mesh.indices[first + k];
            if (vertex >= mesh.positions.size()) return "damaged";
            corners[k] = mesh.positions[vertex];
            uvs[k] = mesh.uvs[vertex];
        }
        // Measured in texels, not in texture coordinates, so that the sampling follows the
        // picture's resolution in both directions.
        const float longest = std::max({glm::distance(uvs[0] * texels, uvs[1] * texels),
                                        glm::distance(uvs[1] * texels, uvs[2] * texels),
                                        glm::distance(uvs[2] * texels, uvs[0] * texels)});
        // One step for every two texels: a side of 50 texels gets 25 steps. Even a tiny triangle
        // gets one, which samples its corners, and sides above 128 texels share the limit of 64.
        const int steps = std::clamp(int(std::ceil(longest / 2)), 1, kMostTriangleSteps);
        for (int i = 0; i <= steps; ++i) {
            for (int j = 0; i + j <= steps; ++j) {
                // The three weights add up to 1, and i + j never exceeds `steps`, so the samples
                // cover the triangle with its edges. Two steps give 3 + 2 + 1 = 6 samples. The
                // same weights give the place on the body and the place in the picture.
                const float a = float(i) / float(steps), b = float(j) / float(steps), c = 1 - a - b;
                const float x = a * corners[0].x + b * corners[1].x + c * corners[2].x;
                const engine::Vec2 uv = a * uvs[0] + b * uvs[1] + c * uvs[2];
                if (std::abs(x) >= kMiddleMetres && Sample(pixels, uv).a >= kPaintedAlpha)
                    ++painted[x < 0 ? 0 : 1];
            }
        }
    }
    const auto [fewer, more] = std::minmax(painted[0], painted[1]);
    // Also keeps the division below from having a zero divisor.
    if (more == 0) return "blank";
    // With 300 samples on one side and 200 on the other the share is 0.67, so mirrored; with 300
    // and 100 it is 0.33, so one side.
    return float(fewer) / float(more) >= kLeastMirroredShare ? "mirrored" : "one side";
}

bool LooksLike(const engine::Pixmap& texture, const engine::Pixmap& picture) {
    if (texture.pixels.empty() || picture.pixels.empty()) return false;
    float difference = 0;
    for (int row = 0; row < kLiverySamples; ++row) {
        for (int column = 0; column < kLiverySamples; ++column) {
            // The half puts each sample at the centre of its cell, the first at 1/32. As the
            // places are shares of the size, pictures of different dimensions can be compared.
            const engine::Vec2 uv = (engine::Vec2(column, row) + 0.5f) / float(kLiverySamples);
            const engine::Pixel a = Sample(texture, uv);
            const engine::Pixel b = Sample(picture, uv);
            // The mean over red, green and blue; alpha is left out. Channels that are all off by 5
            // give a total mean of 5, which still passes.
            difference += float(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) / 3;
        }
    }
    return difference / (kLiverySamples * kLiverySamples) < kSamePictureDifference;
}

std::string Livery(const Car& car) {
    const engine::Material* paint = car.Paint();
    const engine::TexturePtr livery = paint ? paint->Get<engine::TexturePtr>("_MainTex") : nullptr;
    if (!livery) return "none";

    std::error_code error;
    std::vector<std::filesystem::path> files;
    // With an error code, a folder that cannot be opened gives no entries instead of an exception,
    // and the reading ends as "another picture".
    for (const auto& entry : std::filesystem::directory_iterator(car.pictures, error))
        files.push_back(entry.path());
    // The order of a directory is unspecified; sorting makes the same file win each time when
    // several look alike.
    std::ranges::sort(files);
    for (const std::filesystem::path& file : files) {
        std::ostringstream bytes;
        bytes << std::ifstream(file, std::ios::binary).rdbuf();
        try {
            if (LooksLike(livery->Pixels(), engine::DecodePicture(bytes.str())))
                return file.filename().string();
        } catch (const std::exception&) {
            // Not a picture.
        }
    }
    return "another picture";
}

using Reading = std::string (*)(const Car&);

struct Property {
    std::string_view name;
    Reading read;
};

// The lambdas capture nothing, so they convert to the plain function pointer of Reading. Several
// of them use `vehicleController` unchecked and rely on ReadCar to refuse a car without one.
constexpr auto kProperties = std::to_array<Property>({
    {"model", [](const Car& car) { return car.rig.carName; }},
    {"top_speed", [](const Car& car) { return Number(car.rig.vehicleController->maxSpeedForward); }},
    {"centre_height",
     [](const Car& car) { return Number(car.rig.vehicleController->centerOfMassHeightOffset); }},
    {"grip_balance", [](const Car& car) { return Number(car.rig.vehicleController->tireFrictionBalance); }},
    {"steering_limit", [](const Car& car) { return Number(car.rig.vehicleController->steeringLimitRatio); }},
    {"paint", Paint},
    {"rim", Rim},
    {"rim_size", RimSize},
    {"neon", Neon},
    {"spoiler", Spoiler},
    {"decal", Decal},
    {"livery", Livery},
});

}  // namespace

// Needs no world, so it can tell an unknown name from a missing car, which ReadCar answers alike.
bool IsCarProperty(std::string_view property) {
    return std::ranges::find(kProperties, property, &Property::name) != kProperties.end();
}

std::string ReadCar(const engine::World& world, std::string_view property,
                    const std::filesystem::path& pictures) {
    const auto* found = std::ranges::find(kProperties, property, &Property::name);
    SceneObject* object = world.Search([](const SceneObject& candidate) {
        return candidate.IsActive() && candidate.tag == "Player" && candidate.Get<game::VehicleManager>();
    });
    const auto* rig = object ? object->Get<game::VehicleManager>() : nullptr;
    // `found` may point past the table until this check, so it is not followed any earlier.
    if (found == kProperties.end() || !rig || !rig->vehicleController) return "";
    return found->read({world, *object, *rig, pictures});
}

bool CarValueMatches(std::string_view shown, std::string_view expected) {
    const auto a = engine::ParseNumber<float>(shown);
    const auto b = engine::ParseNumber<float>(expected);
    // Two numbers match by value, so "0.35" equals "0.350" and 12.004 equals 12, while rim designs
    // 2 and 3 stay apart. If either side is not a number, the texts must be identical.
    if (a && b) return std::abs(*a - *b) <= kNumberTolerance;
    return shown == expected;
}

}  // namespace playtest
