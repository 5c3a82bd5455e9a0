#pragma once

#include <vector>

#include "engine/ui/immediate/gui.h"
#include "game/race/wheels/rotavel.h"

namespace game {

/// A test bench for the wheel generator: a panel that rebuilds wheels as its sliders move, and turns them.
///
/// Fields: `Ovx`, the generators; `Rotavels`, the objects to turn; `Rim`, a list of {design: number};
/// `Spoke`, the size of the bar that serves as the single spoke.
class RotavelRuntimeExample final : public Component {
private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;
    void OnPhysicsStep() override;

    void ShowPanel(engine::Gui& gui);
    // Each of these says whether one of its controls changed.
    bool ShowRimChooser(engine::Gui& gui);
    bool ShowSpokeControls(engine::Gui& gui);
    bool ShowSizeControls(engine::Gui& gui);
    bool ShowTurnControls(engine::Gui& gui);
    void Rebuild();

    std::vector<Ref<Rotavel>> Ovx;
    std::vector<Ref<SceneObject>> Rotavels;
    std::vector<engine::MeshPtr> Rim;
    engine::MeshPtr Spoke;

    float TireWidth = 0.295f;
    float TireHeight = 0.1f;
    float TireOutsideStep = 0;
    float RimDiameter = 20;
    float RimWidth = 0.3f;
    float GuardsHeight = 0.015f;
    float Detalization = 100;
    float SpokeWidthScale = 0.1f;
    float SpokeDepthScale = 0.1f;
    int Frequency = 10;
    int MeshInt = 0;  ///< Where the spokes come from.
    int RimInt = 0;
    bool RotateWheelX = false;
    bool RotateWheelY = false;
};

}  // namespace game
