#include "game/garage/car_warmer.h"

#include <algorithm>
#include <utility>

#include "engine/render/render_settings.h"
#include "engine/scene/world.h"

namespace game {
namespace {

/// A tap that follows sooner shows a car that is not built yet, which costs no more than it would anyway.
constexpr float kWarmAfterSeconds = 0.25f;

}  // namespace

void CarWarmer::Shown(const std::vector<Ref<SceneObject>>& cars, int index) {
    const int count = int(cars.size());
    if (count == 0) return;
    built.resize(std::size_t(count), false);
    built[std::size_t(index)] = true;
    waiting.clear();
    shownSeconds = 0;
    for (const int step : {1, -1}) waiting.push_back((index + step + count) % count);
}

void CarWarmer::Step(const std::vector<Ref<SceneObject>>& cars, float frameSeconds) {
    shownSeconds += frameSeconds;
    // The frame after a car is built prepares it for drawing, so that the two costs fall in two frames.
    if (const Ref<SceneObject> car = std::exchange(unprepared, {})) {
        auto& asked = car->GetWorld().services.Get<engine::RenderSettings>().toPrepare;
        // Without a screen nothing empties it.
        std::erase_if(asked, [](const Ref<SceneObject>& each) { return !each; });
        asked.push_back(car);
        return;
    }
    if (shownSeconds < kWarmAfterSeconds) return;
    while (!waiting.empty()) {
        const auto index = std::size_t(waiting.front());
        waiting.pop_front();
        if (index >= built.size() || built[index] || !cars[index]) continue;
        built[index] = true;
        // On and off again before anything is drawn: the car builds itself, and nobody sees it.
        cars[index]->SetActive(true);
        cars[index]->SetActive(false);
        unprepared = cars[index];
        return;
    }
}

}  // namespace game
