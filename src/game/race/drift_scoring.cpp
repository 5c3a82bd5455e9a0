/*
 * Scores a drift frame by frame and turns the race's totals into gold. DetectSlide decides how the
 * slide flag changes, and UpdateScore gathers pending points that are committed when the drift
 * ends or lost at a wall. Settle adds what is still pending at the finish, and GoldFor reads the
 * totals after that. The state between frames lives in the caller's DriftScore.
 */
#include "game/race/drift_scoring.h"

#include <cmath>

namespace game::drift {

Slide DetectSlide(bool wasSliding, int gear, float slip, float speedKmh, bool penalty) {
    if (gear >= 1 && slip > kMinSlip && speedKmh > kMinSpeedKmh && !penalty) {
        return wasSliding ? Slide::Continue : Slide::Start;
    }
    // Sliding in neutral or reverse, or slowly in a high gear, changes nothing.
    if (wasSliding && (slip <= kMinSlip || (gear <= 1 && speedKmh <= kMinSpeedKmh) || penalty)) {
        return Slide::Stop;
    }
    return Slide::Keep;
}

ScoreStep UpdateScore(DriftScore& score, const DriftFrame& frame) {
    if (frame.touchedWall) {
        // A wall costs the pending points, factor and combo, but not the committed totals. The
        // arming state stays, so a drift already armed need not arm again.
        score.pendingSpeed = score.pendingAngle = score.pendingEdge = 0;
        score.factor = 1;
        score.comboBar = 0;
        return ScoreStep::Wall;
    }
    if (!frame.isDrift) {
        // Once committed, later frames without a drift add nothing until scoring or draining
        // clears the flag.
        if (score.isSaved) return ScoreStep::Nothing;
        score.speed += score.pendingSpeed;
        score.angle += score.pendingAngle;
        score.edge += score.pendingEdge;
        // Must run before the pending points and the factor are reset. Only the total is
        // multiplied: 10 + 5 + 3 pending at factor 2 adds 36 to it.
        score.total += score.PendingSum() * score.factor;
        score.pendingSpeed = score.pendingAngle = score.pendingEdge = 0;
        score.factor = 1;
        score.comboBar = 0;
        score.isArmed = false;
        score.isSaved = true;
        return ScoreStep::Commit;
    }
    if (!score.isArmed) {
        // At the default rate the gauge empties at 1.5 x (km/h / 100) per second.
        score.delaySlider += ((frame.frameSeconds * -0.1f) * kDelaySpeed) * (frame.speedKmh / 100) * 1.5f;
        // The gauge is refilled only here, so a drift that ends while arming leaves the rest for
        // the next one to use up.
        if (!(score.delaySlider > 0)) {
            score.delaySlider = 1;
            score.isArmed = true;
        }
        return ScoreStep::Arming;
    }
    if (!frame.isSliding) {
        score.comboBar -= 1;  // May go below 0.
        score.isSaved = false;
        return ScoreStep::Draining;
    }
    score.pendingSpeed += frame.speedKmh / 100;
    if (frame.angleDegrees && *frame.angleDegrees >= kMinAngle && *frame.angleDegrees <= kMaxAngle) {
        score.pendingAngle += *frame.angleDegrees / 100;
    }
    // A closer wall pays more: 4 m away gives (10 - 4) / 10 * 2 = 1.2 points a frame, and 10 m
    // gives none.
    if (frame.wallDistance) score.pendingEdge += ((kRayRange - *frame.wallDistance) / kRayRange) * 2;
    score.comboBar += kComboPerFrame;
    // From an empty bar this takes 501 sliding frames, as 1000 itself is not enough; the excess is
    // dropped.
    if (score.comboBar > kMaxComboBar) {
        score.comboBar = 0;
        score.factor += 1;
        score.factorRose = true;
    }
    score.isSaved = false;
    return ScoreStep::Scoring;
}

void Settle(DriftScore& score) {
    score.speed += score.pendingSpeed;
    score.angle += score.pendingAngle;
    score.edge += score.pendingEdge;
    score.total += score.PendingSum() * score.factor;
}

std::optional<float> DriftAngle(Vec3 velocity, Vec3 forward) {
    const float length = glm::length(velocity);
    // Without motion there is no direction: a right angle, which scores nothing.
    if (!(length > 0)) return 90.0f;
    const float cosine = glm::dot(velocity / length, forward);
    // Rounding can push the cosine just past 1, where acos would give NaN; NaN input ends here
    // too.
    if (!(cosine >= -1 && cosine <= 1)) return std::nullopt;
    return std::acos(cosine) * 57.29578f;
}

std::optional<std::pair<Vec3, Vec3>> ClosestTarget(const std::array<Vec3, 4>& origins,
                                                   const std::array<std::optional<Vec3>, 4>& hits, Vec3 car) {
    std::optional<std::pair<Vec3, Vec3>> closest;
    for (std::size_t i = 0; i < origins.size(); ++i) {
        if (!hits[i]) continue;
        const Vec3 offset = *hits[i] - car;
        // A later hit replaces an earlier one even if it is farther off, so the order of the rays
        // decides.
        if (glm::dot(offset, offset) < kNearWallSquared) closest = std::pair{origins[i], *hits[i]};
    }
    return closest;
}

std::array<Vec3, 4> RayDirections(Quat carRotation) {
    const Vec3 up = carRotation * Vec3(0, 1, 0);
    const Vec3 forward = carRotation * Vec3(0, 0, 1);
    const auto turned = [&](Vec3 direction, float degrees) {
        return glm::angleAxis(glm::radians(degrees), up) * direction;
    };
    // A positive turn about up takes +Z towards +X but -Z towards -X, which is why the signs swap
    // for the rear pair.
    return {turned(forward, -kRayAngle), turned(forward, kRayAngle), turned(-forward, kRayAngle),
            turned(-forward, -kRayAngle)};
}

std::optional<float> GoldFactor(MapMode mode) {
    switch (mode) {
        case MapMode::TIME_LAP: return 2.0f;
        case MapMode::CAPTURE_FLAG: return 2.5f;
        case MapMode::FREE_RIDE: break;
    }
    return std::nullopt;
}

DriftGold GoldFor(const DriftScore& score, MapMode mode) {
    const std::optional<float> k = GoldFactor(mode);
    if (!k) return {};
    // Rounded down for each total: 1260 points in a time lap give 2 * 1260 / 100 = 25.2, so 25
    // gold.
    const auto gold = [&](float points) { return static_cast<int>(std::floor(*k * points / 100)); };
    DriftGold result{.speed = gold(score.speed),
                     .angle = gold(score.angle),
                     .edge = gold(score.edge),
                     .total = gold(score.total)};
    // Adds the rounded parts, so the sum agrees with the four figures.
    result.earnings = result.speed + result.angle + result.edge + result.total;
    return result;
}

}  // namespace game::drift
