#pragma once

#include "engine/render/light.h"

namespace engine {

/// The light that comes from all around. The defaults are a clear day.
struct Atmosphere {
    Color background = Color::FromRgba(0x8FA9C8FF);  ///< Shows where nothing is drawn.

    // What matte surfaces receive, facing up and facing down.
    Radiance skyLight{Color::FromRgba(0xA5ABB8FF)};
    Radiance groundLight{Color::FromRgba(0x484746FF)};

    // What glossy surfaces reflect: ground, sky, and between them a bright band with a sharp lower edge,
    // which is what shows a body's shape.
    Radiance ground{Color::FromRgba(0x343436FF)};
    Radiance sky{Color::FromRgba(0x7C9CD0FF)};
    Radiance horizon{Color::FromRgba(0xC0DCFFFF), 2};        ///< Away from the sun.
    Radiance sunHorizon{Color::FromRgba(0xFFE8D0FF), 2.6f};  ///< Under the sun.
    float horizonHeight = 0.34f;  ///< The sine of the angle at which the band ends.
    Radiance softbox{kWhite, 0};  ///< A studio's ceiling light, over the origin.

    Color fog = Color::FromRgba(0x8FA9C8FF);
    Color sunFog = Color::FromRgba(0xE8DCC8FF);  ///< Looking towards the sun.
    float fogDensity = 0;                        ///< Per metre. Fog is worked out at vertices.
};

/// Gives a scene its atmosphere. The first running one counts.
///
/// Fields: those of `Atmosphere`.
class Environment final : public Component {
public:
    Atmosphere atmosphere;

private:
    void Load(SceneFields& fields) override;
};

}  // namespace engine
