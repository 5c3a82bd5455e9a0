/*
 * Turns a node of the design data into a SpoilerDesign, with one Decode for each nested type and
 * the public one on top that reads the three lists. Only values that serve as shares, places or
 * counts are held to a range here; lengths and heights pass as they are, and the geometry code
 * fits feet and ramps to the seat later.
 */
#include "art/cars/parts/spoiler_design.h"

#include "engine/core/bounded_fields.h"

namespace art {

using engine::DataNode;
using engine::FieldReader;

// Maps the lower-case names of the data to the enumerators; a new material needs an entry here and
// a case in FinishOf.
static void Decode(const DataNode& node, SpoilerDesign::Material& material) {
    using enum SpoilerDesign::Material;
    material = engine::Choose<SpoilerDesign::Material>(
        node, {{"paint", Paint}, {"carbon", Carbon}, {"alloy", Alloy}, {"accent", Accent}});
}

static void Decode(const DataNode& node, SpoilerDesign::Lip& lip) {
    FieldReader fields(node);
    fields.Read("material", lip.material);
    fields.Read("span", lip.span);
    fields.Read("length", lip.length);
    fields.Read("height", lip.height);
    fields.Read("overhang", lip.overhang);
    // This and the next two are weights in LipSection, where 1 already stands for the full effect.
    ReadWithin(fields, "scoop", lip.scoop, 0, 1);
    ReadWithin(fields, "fade", lip.fade, 0, 1);
    ReadWithin(fields, "notch", lip.notch, 0, 1);
    // AddLip divides by this count, but only within a loop that 0 never enters.
    ReadWithin(fields, "stays", lip.stays, 0, 8);
    fields.Finish();
}

// Used through a wing's list of posts.
static void Decode(const DataNode& node, SpoilerDesign::Post& post) {
    FieldReader fields(node);
    fields.Read("material", post.material);
    ReadWithin(fields, "at", post.at, 0, 1);
    // When it stays empty, AddPost puts the foot straight below the top, at `at`.
    fields.Read("footAt", post.footAt);
    fields.Read("chord", post.chord);
    fields.Read("thickness", post.thickness);
    fields.Read("swanNeck", post.swanNeck);
    fields.Finish();
}

static void Decode(const DataNode& node, SpoilerDesign::Wing& wing) {
    FieldReader fields(node);
    fields.Read("material", wing.material);
    fields.Read("span", wing.span);
    fields.Read("chord", wing.chord);
    fields.Read("height", wing.height);
    fields.Read("overhang", wing.overhang);
    fields.Read("pitch", wing.pitch);
    fields.Read("thickness", wing.thickness);
    fields.Read("taper", wing.taper);
    fields.Read("sweep", wing.sweep);
    fields.Read("rise", wing.rise);
    fields.Read("spoon", wing.spoon);
    fields.Read("hoop", wing.hoop);
    fields.Read("posts", wing.posts);
    // Corners are used in the order given. An empty list means no end plates, and then the plate's
    // material has no effect.
    fields.Read("plate", wing.plate);
    fields.Read("plateMaterial", wing.plateMaterial);
    fields.Finish();
}

static void Decode(const DataNode& node, SpoilerDesign::Fin& fin) {
    FieldReader fields(node);
    fields.Read("material", fin.material);
    // A share of the seat's half-width, so 1 stands at the very side of the seat.
    ReadWithin(fields, "at", fin.at, 0, 1);
    fields.Read("length", fin.length);
    fields.Read("height", fin.height);
    fields.Read("overhang", fin.overhang);
    fields.Finish();
}

void Decode(const DataNode& node, SpoilerDesign& design) {
    FieldReader fields(node);
    fields.Read("lips", design.lips);
    fields.Read("wings", design.wings);
    fields.Read("fins", design.fins);
    fields.Finish();
}

}  // namespace art
