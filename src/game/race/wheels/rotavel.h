#pragma once

#include <array>
#include <span>

#include "engine/render/mesh_renderer.h"
#include "game/prelude.h"
#include "game/race/wheels/wheel_parameters.h"

namespace game {

/// Generates a wheel from its parameters, whenever it is enabled and on request. Its object needs a
/// `MeshRenderer`, which shows the combined mesh when the parts are not kept separate.
///
/// Fields: the `WheelParameters`; `CenterMaterial` and `TireMaterial`; and `Center`, `Rim`, `Spokes`, `Bolts`
/// and `Tire`, for the children that the scene provides. Those keep their position; the others are created.
class Rotavel final : public Component, public WheelParameters {
public:
    struct Part {
        const char* name;
        Ref<engine::MeshRenderer> renderer{};  ///< On the child that shows it.
        engine::MeshPtr mesh{};
        engine::MeshData arrays{};  ///< As last built.
    };

    /// Rebuilds everything, and creates or removes children as the parameters ask.
    void UpdateWheel();
    /// Rebuilds only the rim, the spokes and the tyre. Throws when a child that it needs is missing.
    ///
    /// After either, a complete spoke set's child has the scale that fits it to the rim.
    void UpdateWheels();
    /// Shows, for each part built exactly as the same part of one of `earlier`, that wheel's mesh in place of
    /// its own, so that wheels alike send their triangles once; every other part shows its own mesh again.
    void ShareParts(std::span<const Rotavel* const> earlier);

    Part Center{"Center"};
    Part Rim{"Rim"};
    Part Spokes{"Spokes"};
    Part Bolts{"Bolts"};
    Part Tire{"Tire"};
    engine::MeshPtr FinalMesh;  ///< Hub, spokes, rim and bolts, when they are combined.

    engine::MaterialPtr CenterMaterial;
    engine::MaterialPtr TireMaterial;

private:
    void Load(SceneFields& fields) override;
    void OnEnable() override { UpdateWheel(); }

    void CreatePartObjects();
    void Prepare(Part& part);

    void UpdateCenter();
    void UpdateBolts();
    void UpdateRim();
    void UpdateSpokes();
    void UpdateTire();

    void ApplyMeshInfo();
    void ShowSeparateParts();
    void ShowCombinedParts();
    void ShowTire();
    void Fill(const engine::MeshPtr& mesh, const engine::MeshData& arrays, bool isRings = false) const;

    std::array<Part*, 4> MetalParts() { return {&Center, &Spokes, &Rim, &Bolts}; }
    engine::MeshRenderer& OwnRenderer() const;
    engine::MeshRenderer& Need(const Part& part) const;
};

}  // namespace game
