#pragma once

#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/environment.h"
#include "engine/render/mirror.h"

namespace engine {

/// Everything in a world that bears on its picture. It points into the scene, so it lasts for a frame.
struct Stage {
    struct Item {
        const Drawable* source = nullptr;
        Drawing drawing;
    };

    explicit Stage(const World& world);

    std::vector<Item> items;
    Atmosphere atmosphere;
    Vec3 towardsSun = Direction({0.43f, 0.83f, 0.35f});
    Radiance sunlight{kWhite, 0.85f};
    const Mirror* mirror = nullptr;
};

}  // namespace engine
