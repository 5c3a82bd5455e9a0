/*
 * Turns a car's layered data into a `CarDesign`. `ReadCarDesign` takes the merged data apart by
 * section and hands each part its own `FieldReader`, which ends with `Finish` once the fields have
 * been read. Sections that name coats or fittings go through `SectionReader`, which holds both
 * shared catalogues and looks the names up while it reads. Values that would make no sensible
 * shape are rejected here through `Fail` on the node concerned. `ReadCarOutline` is the short way
 * through the same data, and needs no catalogue.
 */
#include "art/cars/body/car_design.h"

#include <fmt/format.h>

#include "engine/core/bounded_fields.h"
#include "engine/core/layered_data.h"

namespace art {
namespace {

using engine::DataEntry;
using engine::DataNode;
using engine::FieldReader;

constexpr int kMaxBases = 6;
// Bounds the loops that data can ask for: the copies of a figure, the louvres and the diffuser's
// fins.
constexpr int kMaxCopies = 32;

BodyDesign ReadBody(FieldReader fields) {
    BodyDesign body;
    ReadWithin(fields, "width", body.width, 1.2f, 3);
    ReadWithin(fields, "wheelbase", body.wheelbase, 1.8f, 4);
    ReadWithin(fields, "wheelRadius", body.wheelRadius, 0.2f, 0.5f);
    ReadWithin(fields, "tireWidth", body.tireWidth, 0.1f, 0.4f);
    fields.Read("overhang", body.overhang);
    fields.Read("floor", body.floor);
    fields.Read("floorRise", body.floorRise);
    fields.Require("shoulder", body.shoulder);
    fields.Read("flank", body.flank);
    fields.Read("nose", body.nose);
    fields.Read("tail", body.tail);
    fields.Read("bonnet", body.bonnet);
    fields.Read("crown", body.crown);
    fields.Read("edge", body.edge);
    fields.Read("sweep", body.sweep);
    fields.Read("taper", body.taper);
    fields.Read("flare", body.flare);
    fields.Read("haunch", body.haunch);
    fields.Finish();
    // The smallest of the three radii stands for all of them, so one zero or negative radius is
    // enough to fail.
    if (std::min({body.edge.x, body.edge.y, body.edge.z}) <= 0) fields.Node().Fail("an edge needs a radius");
    // Only the middle of the car is tested. With the default floor of 0.15 and vertical radius of
    // 0.06, the shoulder there must be higher than 0.21.
    if (body.shoulder(0.5f) <= body.floor + body.edge.y) fields.Node().Fail("the shoulder is too low");
    return body;
}

// Reads from the caller's own reader and leaves `Finish` to the caller, because a figure's fields
// sit beside others such as "on", "fit" or "color". The shapes are tried in turn and the first one
// found is used; with no box, disc or line, "corners" is required.
BodyFigure ReadFigure(FieldReader& fields) {
    BodyFigure figure;
    if (engine::Vec4 box; fields.Read("box", box)) {
        // Two opposite corners become four, going round from the first: 0.1, 0.2, 0.5, 0.6 gives
        // (0.1, 0.2), (0.5, 0.2), (0.5, 0.6), (0.1, 0.6). `FrameOf` in features.cpp relies on this
        // order to place a fitting's layers.
        figure.points = {{box.x, box.y}, {box.z, box.y}, {box.z, box.w}, {box.x, box.w}};
    } else if (Vec3 disc; fields.Read("disc", disc)) {
        // The first two numbers are the centre and the third is the radius. A single point is what
        // marks the figure as a disc later on.
        figure.points = {Vec2(disc)};
        figure.radius = disc.z;
    } else if (fields.Read("line", figure.points)) {
        fields.Require("width", figure.lineWidth);
    } else {
        fields.Require("corners", figure.points);
        if (figure.points.size() < 3) fields.Node().Fail("an outline needs three corners");
    }
    // Fills the same field as a disc's third number, so on a disc it would replace that radius.
    fields.Read("round", figure.radius);
    ReadWithin(fields, "copies", figure.copies, 1, kMaxCopies);
    fields.Read("step", figure.step);
    return figure;
}

BodyView ReadView(FieldReader& fields) {
    using enum BodyView;
    return engine::Choose<BodyView>(
        fields.TakeRequired("on"),
        {{"front", Front}, {"rear", Rear}, {"side", Side}, {"bonnet", Bonnet}, {"deck", Deck}});
}

BodyMarking ReadMarking(FieldReader fields) {
    // Members in braces are initialised from left to right, so the view and then the figure are
    // taken from the same reader before the colour.
    BodyMarking marking{.view = ReadView(fields), .figure = ReadFigure(fields), .color = {}};
    fields.Require("color", marking.color);
    fields.Finish();
    return marking;
}

PanelGap ReadGap(FieldReader fields) {
    PanelGap gap{.view = ReadView(fields), .line = {}};
    fields.Require("line", gap.line);
    fields.Finish();
    if (gap.line.size() < 2) fields.Node().Fail("a line needs two points");
    return gap;
}

/// Reads the sections that name coats and fittings from the shared catalogues.
class SectionReader {
public:
    explicit SectionReader(const engine::Assets& assets)
        : coats(assets.ReadData("cars/shared/coats.yaml")),
          fittings(assets.ReadData("cars/shared/fittings.yaml")) {}

    // An arch section without a "coat" keeps the default `Coat`, since `ReadCoat` leaves its
    // target alone when the field is absent.
    ArchDesign Arches(FieldReader fields) const {
        ArchDesign arches;
        fields.Read("gap", arches.gap);
        fields.Read("lipWidth", arches.lipWidth);
        fields.Read("lipHeight", arches.lipHeight);
        ReadCoat(fields, "coat", arches.coat);
        fields.Finish();
        return arches;
    }

    CabinDesign Cabin(FieldReader fields) const {
        CabinDesign cabin;
        fields.Require("stations", cabin.stations);
        fields.Require("height", cabin.height);
        fields.Read("drop", cabin.drop);
        fields.Read("rounding", cabin.rounding);
        fields.Read("bow", cabin.bow);
        fields.Read("inset", cabin.inset);
        fields.Read("lean", cabin.lean);
        fields.Read("camber", cabin.camber);
        fields.Require("glassEnd", cabin.glassEnd);
        fields.Read("kick", cabin.kick);
        fields.Require("pillars", cabin.pillars);
        ReadWithin(fields, "doors", cabin.doors, 1, 2);
        fields.Read("rearScreen", cabin.rearScreen);
        ReadWithin(fields, "louvres", cabin.louvres, 0, kMaxCopies);
        ReadCoat(fields, "frame", cabin.frame);
        ReadCoat(fields, "seats", cabin.seats);
        fields.Finish();
        // More pillars than doors are fine, since only the first ones end a door. Two doors with a
        // single pillar fail.
        if (std::ssize(cabin.pillars) < cabin.doors) fields.Node().Fail("each door needs a pillar");
        // Compares each station with the one before it. Equal neighbours fail too: 0.3, 0.45,
        // 0.45, 0.8 stops at `i` = 2.
        for (int i = 1; i < 4; ++i) {
            if (cabin.stations[i] <= cabin.stations[i - 1]) fields.Node().Fail("the stations must rise");
        }
        return cabin;
    }

    AddOnDesign AddOns(FieldReader fields) const {
        AddOnDesign addOns;
        fields.Read("splitter", addOns.splitter);
        fields.Read("skirt", addOns.skirt);
        ReadWithin(fields, "diffuserFins", addOns.diffuserFins, 0, kMaxCopies);
        fields.Read("roofRails", addOns.roofRails);
        fields.Read("mudFlaps", addOns.mudFlaps);
        ReadCoat(fields, "mirrors", addOns.mirrors);
        // The list itself is required. Each item is four numbers, the place and then the size:
        // 0.5, 0.2, 0.09, 0.06 puts a pipe of 0.09 by 0.06 at (0.5, 0.2).
        for (const DataNode& item : fields.TakeRequired("exhausts").Items()) {
            const auto numbers = item.As<engine::Vec4>();
            addOns.exhausts.push_back({{numbers.x, numbers.y}, {numbers.z, numbers.w}});
        }
        fields.Finish();
        return addOns;
    }

    BodyFeature Feature(const DataEntry& entry) const {
        FieldReader fields(entry.value);
        // The view, the figure and the fitting's name all come from this one reader, in this
        // order, so `Finish` must wait until the braces are done. The fitting itself is read from
        // the catalogue through a reader of its own.
        BodyFeature feature{entry.Name(), ReadView(fields), ReadFigure(fields),
                            Fitting(Entry(fittings, fields.TakeRequired("fit")))};
        fields.Finish();
        return feature;
    }

private:
    // Finds a catalogue entry by the text of `name`. The failure is raised on `name`, the node
    // that made the reference, rather than on the catalogue.
    static FieldReader Entry(const DataNode& catalogue, const DataNode& name) {
        const DataNode* entry = catalogue.Find(name.Text());
        if (!entry) name.Fail(fmt::format("nothing is called '{}'", name.Text()));
        return FieldReader(*entry);
    }

    // Without the field, `coat` stays exactly as the caller set it, and `Fitting` depends on that.
    // With it, the named catalogue entry replaces the whole coat.
    void ReadCoat(FieldReader& owner, std::string_view field, Coat& coat) const {
        const DataNode* name = owner.Take(field);
        if (!name) return;
        FieldReader fields = Entry(coats, *name);
        // Starts afresh before the entry's fields are read, so nothing of the earlier coat shows
        // through. A wall that began as a copy of a glowing floor does not keep the glow when its
        // own coat sets none.
        coat = {.part = CarModel::kTrim, .finish = {}};
        if (const DataNode* part = fields.Take("part")) {
            coat.part = engine::Choose<CarModel::Part>(
                *part, {{"paint", CarModel::kPaint}, {"brakeLights", CarModel::kBrakeLights}});
        }
        fields.Read("color", coat.finish.color);
        fields.Read("gloss", coat.finish.surface.gloss);
        fields.Read("metal", coat.finish.surface.metal);
        fields.Read("glow", coat.finish.surface.glow);
        fields.Finish();
    }

    BodyFitting Fitting(FieldReader fields) const {
        BodyFitting fitting;
        ReadCoat(fields, "floor", fitting.floor);
        // Must come after the floor's coat is read and before the wall's: the wall then matches
        // the floor unless it names a coat itself.
        fitting.wall = fitting.floor;
        ReadCoat(fields, "wall", fitting.wall);
        fields.Read("depth", fitting.depth);
        fields.Read("bevel", fitting.bevel);
        fields.Read("rimWidth", fitting.rimWidth);
        ReadCoat(fields, "rim", fitting.rim);
        fields.Read("lens", fitting.hasLens);
        std::vector<DataNode> layers;
        fields.Read("layers", layers);
        fields.Finish();

        // Each layer has a reader of its own. The layer is appended first, with an empty coat, so
        // that `ReadCoat` can fill it in place.
        for (const DataNode& item : layers) {
            FieldReader layer(item);
            fitting.layers.push_back({ReadFigure(layer), {}});
            ReadCoat(layer, "coat", fitting.layers.back().coat);
            layer.Finish();
        }
        return fitting;
    }

    DataNode coats;
    DataNode fittings;
};

}  // namespace

// The data is layered over at most `kMaxBases` bases before any section is read, so the checks
// apply to the merged result and not to each layer.
CarDesign ReadCarDesign(const engine::Assets& assets, std::string_view name) {
    FieldReader fields(engine::ReadLayeredData(assets, "cars", name, kMaxBases));
    const auto section = [&](std::string_view title) { return FieldReader(fields.TakeRequired(title)); };
    const SectionReader reader(assets);

    CarDesign design;
    design.body = ReadBody(section("body"));
    design.arches = reader.Arches(section("arches"));
    design.cabin = reader.Cabin(section("cabin"));
    design.addOns = reader.AddOns(section("addOns"));
    // An empty entry takes away what a base put there.
    const auto entries = [&](std::string_view title) {
        DataNode all;
        fields.Read(title, all);
        // Copied so that entries can be dropped; those that stay keep their order, which is also
        // the order in which `AddFeatures` cuts them.
        std::vector<DataEntry> kept(all.Entries().begin(), all.Entries().end());
        std::erase_if(kept, [](const DataEntry& entry) { return entry.value.Is(DataNode::Kind::Null); });
        return kept;
    };
    for (const DataEntry& entry : entries("features")) design.features.push_back(reader.Feature(entry));
    for (const DataEntry& entry : entries("markings"))
        design.markings.push_back(ReadMarking(FieldReader(entry.value)));
    for (const DataEntry& entry : entries("gaps")) design.gaps.push_back(ReadGap(FieldReader(entry.value)));
    // The value is not needed here, but the field has to be taken before `Finish` closes the top
    // level.
    fields.Take("bases");
    fields.Finish();
    return design;
}

// Merges the same layers and applies the checks of `ReadBody`, but takes only the height from the
// cabin. The rest of the cabin goes unchecked, and the top level is not finished, because most of
// it is left unread.
std::pair<BodyDesign, float> ReadCarOutline(const engine::Assets& assets, std::string_view name) {
    FieldReader fields(engine::ReadLayeredData(assets, "cars", name, kMaxBases));
    return {ReadBody(FieldReader(fields.TakeRequired("body"))),
            FieldReader(fields.TakeRequired("cabin")).TakeRequired("height").As<float>()};
}

}  // namespace art
