/*
 * Evaluates a cubic curve through a sorted list of knots and reads such lists from data files.
 * `Decode` enforces the strictly rising order on which the search and the divisions in the
 * evaluation rely.
 */
#include "art/cars/body/body_curve.h"

#include "engine/core/field_reader.h"

namespace art {

float BodyCurve::operator()(float at) const {
    if (knots.empty()) return 0;
    if (at <= knots.front().at) return knots.front().value;
    if (at >= knots.back().at) return knots.back().value;

    const auto to = std::ranges::upper_bound(knots, at, {}, &Knot::at);
    const auto from = to - 1;
    const auto slopeAfter = [](auto knot) { return (knot[1].value - knot->value) / (knot[1].at - knot->at); };
    const float chord = slopeAfter(from);
    const auto tangent = [&](auto knot) {
        // Creases and end knots take the chord of the current span, so the spans on either side of
        // a crease can meet at an angle.
        if (knot->isCrease || knot == knots.begin() || knot + 1 == knots.end()) return chord;
        const float before = slopeAfter(knot - 1);
        const float after = slopeAfter(knot);
        // The harmonic mean leans towards the gentler slope: 1 and 3 give 1.5. At a peak, a dip or
        // beside a level stretch the tangent is 0, which prevents overshoot.
        return before * after > 0 ? 2 * before * after / (before + after) : 0;
    };

    const float span = to->at - from->at;
    const float t = (at - from->at) / span;
    // Bends the chord so that both ends get their tangents' slopes, while the values at t = 0 and
    // 1 stay exact.
    const float bend = (1 - t) * (tangent(from) - chord) - t * (tangent(to) - chord);
    return from->value + span * t * (chord + (1 - t) * bend);
}

std::vector<float> BodyCurve::Creases() const {
    std::vector<float> creases;
    for (const Knot& knot : knots) {
        if (knot.isCrease) creases.push_back(knot.at);
    }
    return creases;
}

void Decode(const engine::DataNode& node, BodyCurve& curve) {
    curve.knots.clear();
    for (const engine::DataNode& item : node.Items()) {
        const bool isCrease = item.Items().size() == 3 && item.Items()[2].Text() == "crease";
        const auto numbers = engine::ExactItems(item, isCrease ? 3 : 2);
        const BodyCurve::Knot knot{numbers[0].As<float>(), numbers[1].As<float>(), isCrease};
        if (!curve.knots.empty() && knot.at <= curve.knots.back().at)
            item.Fail("points must be in rising order");
        curve.knots.push_back(knot);
    }
}

}  // namespace art
