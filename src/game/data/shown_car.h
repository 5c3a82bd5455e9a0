#pragma once

#include <functional>
#include <string>

#include "game/prelude.h"

namespace game {

class VehicleManager;

/// The car that the garage is showing, as far as the data store has to do with it. The garage lends one to
/// `DataManager::garage`, which so needs to know nothing of cars in scenes.
class ShownCar : public engine::Referable {
public:
    virtual ~ShownCar() = default;

    virtual std::string Name() const = 0;
    virtual int Index() const = 0;
    virtual SceneObject* Object() const = 0;
    virtual VehicleManager* Rig() const = 0;

    /// The scale at which the calipers fit a rim of that diameter.
    virtual float CaliperScaleFor(float rimInches) const = 0;
    /// Shows the decal or the livery slot that the edit copy names.
    virtual void ShowSlot(int slotPart) = 0;
    /// Puts a stored decal on the car, to be painted on.
    virtual void LoadDecal(const std::string& saveName) = 0;
    /// Copies the painting as it is now. The result stores that copy, and needs no garage to do so.
    virtual std::function<void()> CaptureDecal() = 0;
};

}  // namespace game
