/*
 * Moves an offset in one of three ways, which `Advance` chooses each frame: held by a pointer,
 * gliding to a target, or coasting on its velocity. `Grab` and `JumpTo` drop the target, and
 * `Nudge` does nothing while held. `Release` keeps the velocity measured during the drag, and so
 * starts the coasting.
 */
#include "engine/ui/controls/scroller.h"

#include "engine/core/math.h"

namespace engine {
namespace {

constexpr float kMaxStretch = 96;  ///< Units past an end that no pull exceeds.
constexpr float kRestSpeed = 8;    ///< Units a second.
constexpr float kFlyingSpeed = 100;
constexpr float kRestDistance = 0.2f;

// Rates of exponential approach, in 1/s.
constexpr float kFingerTracking = 30;
constexpr float kFriction = 3;
constexpr float kFrictionPastEnd = 30;
constexpr float kSpring = 12;
constexpr float kGlide = 18;

// Snaps to the goal once near, as an exponential approach might never meet it and `Advance` waits
// for equality to end a glide.
float Settle(float value, float goal, float rate, float seconds) {
    return std::abs(goal - value) < kRestDistance ? goal : std::lerp(value, goal, Approach(rate, seconds));
}

}  // namespace

bool Scroller::IsFlying() const { return !grab && std::abs(velocity) > kFlyingSpeed; }

void Scroller::SetRange(float length) {
    // An offset already past an end is left there, so that a new layout does not cut off a pull or
    // a bounce.
    const bool wasInside = offset == Clamped(offset);
    range = std::max(length, 0.0f);
    if (wasInside) offset = Clamped(offset);
}

void Scroller::Grab(float pointer) {
    // Caught past an end, it counts as pulled that far, or the first move would make it jump.
    const float stretch = offset - Clamped(offset);
    // The inverse of the formula in `DragTo`: a stretch of 48 stands for a pull of 192, which
    // `DragTo` turns back into 48. The lower bound of 1 avoids dividing by zero at full stretch.
    const float pull = 2 * kMaxStretch * stretch / std::max(kMaxStretch - std::abs(stretch), 1.0f);
    grab = Clamped(offset) + pull - pointer;
    target.reset();
    velocity = 0;
    previousOffset = offset;
}

void Scroller::DragTo(float pointer) {
    if (!grab) return;
    const float wanted = *grab + pointer;
    const float excess = wanted - Clamped(wanted);
    // The further the pull, the less it adds, and the stretch stays below `kMaxStretch`.
    offset = Clamped(wanted) + kMaxStretch * excess / (std::abs(excess) + 2 * kMaxStretch);
}

void Scroller::Nudge(float distance) {
    if (grab) return;
    // Counted from the target if there is one, so quick notches add up: two of 96 from 0 lead to
    // 192, if the range allows.
    target = target.value_or(offset) + distance;
    target = Clamped(*target);
    velocity = 0;
}

void Scroller::JumpTo(float place) {
    offset = Clamped(place);
    velocity = 0;
    target.reset();
}

void Scroller::Advance(float seconds) {
    // A frame without time would divide by zero below.
    if (seconds <= 0) return;
    if (grab) {
        // Smoothed over frames, so one uneven frame does not decide the fling, and a finger that
        // rests before lifting lets the speed die away.
        velocity =
            std::lerp(velocity, (offset - previousOffset) / seconds, Approach(kFingerTracking, seconds));
        previousOffset = offset;
    } else if (target) {
        // Clamped again, as the range may have shrunk since the target was set.
        offset = Settle(offset, Clamped(*target), kGlide, seconds);
        if (offset == Clamped(*target)) target.reset();
    } else {
        Coast(seconds);
    }
}

float Scroller::Clamped(float place) const { return std::clamp(place, 0.0f, range); }

void Scroller::Coast(float seconds) {
    offset = std::clamp(offset + velocity * seconds, -kMaxStretch, range + kMaxStretch);
    const bool isPastEnd = offset != Clamped(offset);
    // Past an end the much stronger friction uses up the fling, so that the spring can bring the
    // offset back.
    velocity *= 1 - Approach(isPastEnd ? kFrictionPastEnd : kFriction, seconds);
    if (std::abs(velocity) < kRestSpeed) velocity = 0;
    if (isPastEnd) offset = Settle(offset, Clamped(offset), kSpring, seconds);
}

}  // namespace engine
