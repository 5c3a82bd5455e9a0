#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/gl/objects.h"
#include "engine/render/texture.h"

namespace engine {

/// One context's copies of textures, with premultiplied alpha and the picture's top row at v = 0.
class TextureCache {
public:
    /// Binds the copy to the active texture unit, sending first whatever it lacks.
    void Bind(const TexturePtr& texture);
    /// Frees the copies of textures that are gone.
    void Sweep();
    /// How many textures were sent since the last call.
    int TakeSent() { return std::exchange(sent, 0); }

private:
    struct Copy {
        GlTexture object;
        std::uint64_t revision = 0;
    };

    /// Keyed by owner, because a new texture may reuse the address of an old one.
    std::map<std::weak_ptr<Texture>, Copy, std::owner_less<>> copies;
    /// The premultiplied pixels of the band being sent, kept up to this many pixels.
    static constexpr std::size_t kKeptStaging = std::size_t{1} << 18;
    std::vector<Pixel> staging;
    int sent = 0;
};

}  // namespace engine
