#include "game/menus/ad_card.h"

#include <array>
#include <memory>
#include <string_view>

#include "art/cars/car_model.h"
#include "art/cars/parts/brake.h"
#include "art/cars/parts/rims.h"
#include "engine/core/field_reader.h"
#include "engine/render/mesh.h"
#include "engine/scene/loading/scene_expander.h"
#include "game/race/wheels/spokes.h"
#include "game/race/wheels/turned_parts.h"
#include "game/shell/car_names.h"

namespace game {
namespace {

using engine::Color;
using engine::DataNode;
using engine::Vec3;
using platform::CardSubject;

/// Paint for the cars on the cards, in turn.
constexpr std::array kCardPaints{Color::FromRgba(0x2457D6FF), Color::FromRgba(0xE03A3AFF),
                                 Color::FromRgba(0xF2F5FFFF), Color::FromRgba(0xFFC93CFF),
                                 Color::FromRgba(0x18DCFFFF), Color::FromRgba(0xFF3D7FFF)};
constexpr Color kCaliper = Color::FromRgba(0xD0202AFF);
constexpr Color kDisc = Color::FromRgba(0x3A3C42FF);
constexpr float kSteer = 12;  ///< Degrees: the front wheels turn their faces towards the camera.

const DataNode& Field(const DataNode& node, std::string_view name) {
    const DataNode* field = node.Find(name);
    if (!field) node.Fail("has no " + std::string(name));
    return *field;
}

const DataNode& Child(const DataNode& object, std::string_view name) {
    for (const DataNode& child : Field(object, "children").Items()) {
        if (const DataNode* own = child.Find("name"); own && own->Text() == name) return child;
    }
    object.Fail("has no child " + std::string(name));
}

Vec3 PositionOf(const DataNode& object) {
    const DataNode* position = object.Find("position");
    return position ? position->As<Vec3>() : Vec3(0);
}

Color MaterialColor(const DataNode& material) { return Field(material, "_Color").As<Color>(); }

void Move(engine::MeshData& mesh, Vec3 by, Vec3 scale = Vec3(1)) {
    for (Vec3& p : mesh.positions) p = (p + by) * scale;
}

/// How far the car prefab mounts the brake out from the front left wheel's middle. The prefab needs a car to
/// be expanded, so its table of corners is read as it is written.
float LeftBrakeOffset(const engine::Assets& assets) {
    const DataNode car = assets.ReadData("prefabs/cars/car.yaml");
    for (const DataNode& child : Field(Field(car, "object"), "children").Items()) {
        const DataNode* corners = child.Find("repeat");
        if (!corners) continue;
        for (const DataNode& corner : corners->Items()) {
            if (Field(corner, "corner").Text() == "FrontLeft") return Field(corner, "brake").As<float>();
        }
    }
    car.Fail("has no front left corner");
}

/// One left wheel, as the wheel prefab's generator builds it for the race: tyre, rim barrel and spoke set,
/// with the brake behind them, fitted to the car as its knuckle fits it.
std::vector<CardSubject::Piece> LeftWheel(const engine::Assets& assets, int rimDesign,
                                          const art::CarDimensions& size) {
    const DataNode prefab = engine::ExpandPrefab(assets, "cars/wheel");
    const DataNode& rotavel = Field(prefab, "Rotavel");
    WheelParameters wheel;
    engine::FieldReader fields(rotavel);
    wheel.Read(fields);
    wheel.WheelStats();
    wheel.ExternalSpokesMesh = std::make_shared<engine::Mesh>(art::BuildRim(assets, rimDesign));
    wheel.KeepAllObjectsSeparate =
        false;  // So the set comes back stretched and turned, as its child shows it.
    const DataNode& spokesChild = Child(prefab, "Spokes");

    const Color alloy = MaterialColor(Field(Field(spokesChild, "MeshRenderer"), "materials").Items()[0]);
    std::vector<CardSubject::Piece> pieces{
        {BuildTire(wheel), {MaterialColor(Field(rotavel, "TireMaterial"))}},
        {BuildRimBarrel(wheel), {alloy}},
        {BuildSpokes(wheel), {alloy}},
        {art::BuildBrake(), {kCaliper, kDisc}}};
    Move(pieces[2].mesh, PositionOf(spokesChild));
    Move(pieces[3].mesh, Vec3(LeftBrakeOffset(assets), 0, 0));
    const Vec3 scale{size.tireWidth / wheel.RimWidth, size.wheelRadius / wheel.TireRadius,
                     size.wheelRadius / wheel.TireRadius};
    for (CardSubject::Piece& piece : pieces) Move(piece.mesh, Vec3(0), scale);
    return pieces;
}

}  // namespace

CardSubject AdCardSubject(const engine::Assets& assets, int design) {
    const std::string_view name = Helper::CarNames[(design * 7) % Helper::CarNames.size()];
    art::CarModel model = art::BuildCarModel(assets, name);
    const Color paint = kCardPaints[design % kCardPaints.size()];
    // By the body's submeshes: paint, window, lamp shades, brake lights, trim.
    CardSubject subject{.body = {std::move(model.body),
                                 {paint, Color::FromRgba(0x141A26FF), Color::FromRgba(0xDCE4F0FF),
                                  Color::FromRgba(0xD0202AFF), Color::FromRgba(0x24262CFF)}}};
    const art::CarDimensions& size = model.dimensions;
    subject.wheel = LeftWheel(assets, (design * 5) % art::kRimDesigns, size);
    const float axle = size.wheelbase / 2;
    for (const auto& [x, z] : {std::pair{-size.frontTrack / 2, axle}, std::pair{size.frontTrack / 2, axle},
                               std::pair{-size.rearTrack / 2, -axle}, std::pair{size.rearTrack / 2, -axle}}) {
        subject.wheels.push_back({.centre = {x, size.wheelRadius, z}, .steer = z > 0 ? kSteer : 0});
    }
    return subject;
}

}  // namespace game
