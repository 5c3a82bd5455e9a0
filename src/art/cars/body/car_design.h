#pragma once

#include <string>

#include "art/cars/body/body_curve.h"
#include "art/cars/body/skin.h"

// What a file in assets/cars says; the README there explains the format. Lengths are in metres. A pair is
// front, then rear. A "station" is a fraction of the car's length, from the nose.
namespace art {

struct BodyDesign {
    float width = 1.8f;  ///< Over the arches.
    float wheelbase = 2.6f;
    Vec2 overhang{0.85f};
    float wheelRadius = 0.33f;
    float tireWidth = 0.24f;
    float floor = 0.15f;
    Vec2 floorRise{0, 0.08f};  ///< At the very ends.

    BodyCurve shoulder;  ///< Height by station.
    BodyCurve flank;     ///< How far the side is set in, by fraction of its height.
    BodyCurve nose;      ///< The same for the front,
    BodyCurve tail;      ///< and the rear.
    BodyCurve bonnet;    ///< Extra height, by fraction of the half width.
    float crown = 0.04f;
    Vec3 edge{0.1f, 0.06f, 0.1f};  ///< The radii of the body's edges along x, y and z.
    Vec2 sweep{0.2f, 0.1f};        ///< How far the corners trail the middle.
    Vec2 taper{0.08f};             ///< How much narrower each end is, on each side.
    Vec2 flare{0.03f};             ///< How far the sides swell at the wheels.
    Vec2 haunch{0};                ///< How far the wings rise over the wheels, if more than they must.
};

struct ArchDesign {
    float gap = 0.035f;  ///< Round the tyre.
    float lipWidth = 0.05f;
    float lipHeight = 0.012f;
    Coat coat;
};

struct CabinDesign {
    engine::Vec4 stations{
        0};  ///< The foot and top of the windscreen, then the top and foot of the rear screen.
    float height = 1.3f;
    Vec2 drop{0.03f};      ///< Of the roof's ends below its middle.
    Vec2 rounding{0.15f};  ///< Of the bends where the screens meet the roof.
    Vec2 bow{0.2f, 0.1f};  ///< Of the screens, seen from above.
    Vec2 inset{0.07f};     ///< From the body's side.
    float lean = 0.17f;    ///< Of the side windows, inwards.
    float camber = 0.045f;
    Vec2 glassEnd{0};            ///< The stations where the side windows end, at the bottom and the top.
    float kick = 0;              ///< How far their sill rises at the rear.
    std::vector<float> pillars;  ///< Stations. Each ends a door, up to `doors` of them.
    int doors = 1;               ///< On each side.
    Vec3 rearScreen{0.85f, 0.06f, 0.9f};  ///< Its width, top and bottom, as fractions of the slope it is in.
    int louvres = 0;
    Coat frame;
    Coat seats;
};

/// The direction that an outline is drawn from, and what its two numbers mean.
enum class BodyView {
    Front,   ///< Fractions of the half width and of the height. Beyond 1 wide it wraps round the corner.
    Rear,    ///< The same.
    Side,    ///< 0 at the rear axle to 1 at the front axle; fraction of the height.
    Bonnet,  ///< Fraction of the half width; metres from the front edge, negative down the face.
    Deck,    ///< The same from the rear edge.
};

/// A convex polygon, a disc or a line, perhaps repeated.
struct BodyFigure {
    std::vector<Vec2> points;  ///< One is the centre of a disc.
    float radius = 0;          ///< Of the disc or of the polygon's corners.
    float lineWidth = 0;       ///< Makes a line of the points.
    int copies = 1;
    Vec2 step{0};  ///< Between copies.
};

/// What is in a lamp, a grille or a vent, whatever its outline.
struct BodyFitting {
    /// Drawn in the unit square, which is stretched over the outline. A disc's radius is a fraction of the
    /// outline's height.
    struct Layer {
        BodyFigure figure;
        Coat coat;
    };

    Coat floor;
    Coat wall;
    float depth = 0;  ///< Into the body; negative stands proud of it.
    float bevel = 0;  ///< How much smaller the floor is than the outline, all round.
    float rimWidth = 0;
    Coat rim;
    bool hasLens = false;
    std::vector<Layer> layers;
};

struct BodyFeature {
    std::string name;
    BodyView view = BodyView::Front;
    BodyFigure figure;
    BodyFitting fitting;
};

struct BodyMarking {
    BodyView view = BodyView::Side;
    BodyFigure figure;
    Color color;
};

/// A shut line on the lower body.
struct PanelGap {
    BodyView view = BodyView::Side;
    std::vector<Vec2> line;
};

struct ExhaustDesign {
    Vec2 at{0};  ///< In the rear view.
    Vec2 size{0.09f};
};

struct AddOnDesign {
    float splitter = 0;  ///< How far it juts out.
    float skirt = 0;
    int diffuserFins = 0;  ///< On each side.
    bool roofRails = false;
    bool mudFlaps = false;
    Coat mirrors;
    std::vector<ExhaustDesign> exhausts;  ///< Those on the right; each off the centre line has a twin.
};

struct CarDesign {
    BodyDesign body;
    ArchDesign arches;
    CabinDesign cabin;
    AddOnDesign addOns;
    std::vector<BodyFeature> features;
    std::vector<BodyMarking> markings;
    std::vector<PanelGap> gaps;
};

/// Both throw `engine::DataError`.
CarDesign ReadCarDesign(const engine::Assets& assets, std::string_view name);
/// The body and the height of the roof, which is all that a car's size depends on.
std::pair<BodyDesign, float> ReadCarOutline(const engine::Assets& assets, std::string_view name);

}  // namespace art
