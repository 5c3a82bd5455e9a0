#pragma once

#include "engine/scene/faults.h"

namespace engine {

/// The service that moves objects in the world's physics steps.
class Simulation {
public:
    virtual ~Simulation() = default;

    /// Before the components' physics steps: puts the objects where they truly are.
    virtual void BeginStep() = 0;
    /// After the components' physics steps: moves the objects on by one step.
    virtual void Advance(Faults& faults) = 0;
    /// Before the frame steps: shows the objects `blend` of the way between their last two poses.
    virtual void Interpolate(float blend) = 0;
};

}  // namespace engine
