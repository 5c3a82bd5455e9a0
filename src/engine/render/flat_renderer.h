#pragma once

#include <memory>

#include "engine/core/assets.h"
#include "engine/render/draw_list.h"

namespace engine {

/// Draws flat shapes and text into the bound framebuffer. Make, use and destroy it while one GL context is
/// current.
class FlatRenderer {
public:
    /// Throws `std::runtime_error` when the shaders do not build.
    explicit FlatRenderer(const Assets& assets);
    ~FlatRenderer();

    void Clear(Color color);
    /// Sets the viewport and the blending; leaves depth tests, face culling and the scissor off.
    void Draw(const DrawList& list, glm::ivec2 targetSize);

private:
    struct Resources;

    std::unique_ptr<Resources> resources;
};

}  // namespace engine
