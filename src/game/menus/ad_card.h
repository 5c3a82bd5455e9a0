#pragma once

#include "engine/core/assets.h"
#include "platform/ads/card_picture.h"

namespace game {

/// The car that the built-in ad card of `design` shows, in its paint and on the wheels that the race cars
/// wear. Safe on any thread; throws `engine::DataError`.
platform::CardSubject AdCardSubject(const engine::Assets& assets, int design);

}  // namespace game
