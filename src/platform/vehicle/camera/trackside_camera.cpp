#include "platform/vehicle/camera/trackside_camera.h"

#include "platform/vehicle/camera/boom.h"

namespace Korvex {
namespace {

using engine::Vec3;

// Metres.
constexpr float kShortestLead = 7;
constexpr float kLongestLead = 55;
constexpr float kAside = 5;
constexpr float kAboveRoof = 0.8f;  ///< It must clear a car that drives straight at it.
constexpr float kSpareRange = 8;
constexpr float kWidestAt = 4;  ///< Beyond this distance the lens zooms in.

constexpr float kLeadSeconds = 1.8f;
constexpr float kLongestHidden = 0.4f;  ///< Seconds. A passing lamp post is no reason to hop.
constexpr float kCrawlSpeed = 2;        ///< Metres a second.
constexpr float kZoomPower = 0.75f;     ///< Below 1, so that the car still grows as it comes.

}  // namespace

CameraPose TracksideCamera::Update(const CameraFrame& frame) {
    hiddenSeconds = frame.probe(Boom::Root(frame), post) ? hiddenSeconds + frame.seconds : 0;
    if (hiddenSeconds > kLongestHidden || glm::distance(post, frame.focus) > range) Hop(frame);

    const Vec3 sight = frame.focus - post;
    const float zoom = std::pow(std::max(1.0f, glm::length(sight) / kWidestAt), kZoomPower);
    return {post, engine::LookRotation(sight), zoom};
}

void TracksideCamera::Hop(const CameraFrame& frame) {
    const float speed = glm::length(frame.velocity);
    const Vec3 ahead = speed > kCrawlSpeed ? frame.velocity : frame.car.rotation * engine::kForward;
    const float lead = std::clamp(speed * kLeadSeconds, kShortestLead, kLongestLead);
    // A bump must not aim it at the sky, so it looks ahead on the level; the boom keeps it out of a hill.
    const engine::Quat along = engine::AngleAxis(Heading(ahead), engine::kUp);

    side = -side;
    const Vec3 place{side * kAside, frame.view.body.max.y + kAboveRoof, lead};
    post = Boom().Limit(frame, {frame.car.position + along * place, along}).position;
    range = glm::distance(post, frame.focus) + kSpareRange;
    hiddenSeconds = 0;
}

}  // namespace Korvex
