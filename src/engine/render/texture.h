#pragma once

#include <memory>

#include "engine/core/pixmap.h"

namespace engine {

/// A picture to draw with. It needs no GL context until it is first drawn, so scenes load and run without
/// one.
class Texture {
public:
    explicit Texture(Pixmap pixels);

    const Pixmap& Pixels() const;
    /// The pixels, to change; they are sent again before the next draw.
    Pixmap& Edit();
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
