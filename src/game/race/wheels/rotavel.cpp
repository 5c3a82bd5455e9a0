/*
 * Builds the parts of a wheel as plain arrays first and turns them into meshes at the end. Each
 * update step leaves its result in a part's `arrays`, and `ApplyMeshInfo` then shows the metal
 * parts either on a child each or joined into one mesh on the wheel's own renderer. A tyre has its
 * own child in both cases. `WheelStats` runs ahead of the builders, and in a full update the
 * children are made before the spokes are built, because that step also poses the spokes' child.
 */
#include "game/race/wheels/rotavel.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/loading/scene_fields.h"
#include "game/race/wheels/bolts.h"
#include "game/race/wheels/mesh_joining.h"
#include "game/race/wheels/spokes.h"
#include "game/race/wheels/tangents.h"
#include "game/race/wheels/turned_parts.h"

namespace game {
namespace {

using engine::MeshData;
using engine::MeshPtr;
using engine::MeshRenderer;

const Quat kUnturned{1, 0, 0, 0};

/// Gives `renderer` an empty mesh of the generator's own, so that one it shares with others is never edited.
void AttachOwnMesh(MeshRenderer& renderer, MeshPtr& own, std::string name) {
    if (!own) own = std::make_shared<engine::Mesh>();
    // Emptied even when it is reused, so the comparison in `Fill` can spare work only in
    // `UpdateWheels`, and there only for the separate parts and the tyre, which do not come
    // through here again.
    own->Edit() = {};
    own->name = std::move(name);
    renderer.mesh = own;
}

void Remove(Rotavel::Part& part) {
    if (part.renderer) {
        // Destruction waits for the end of the frame.
        part.renderer->Object().SetActive(false);
        part.renderer->Object().Destroy();
    }
    // With both cleared, the next `Prepare` adds a new child, even where the scene had provided
    // one. `arrays` is left alone.
    part.renderer = {};
    part.mesh = nullptr;
}

// Compares bits, not values: 0 and -0 count as different, which costs no more than an extra update
// of the mesh.
template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return std::ranges::equal(std::as_bytes(std::span(a)), std::as_bytes(std::span(b)));
}

/// Whether `held` already has `arrays`' triangles, whatever its tangents.
bool SameShape(const MeshData& held, const MeshData& arrays) {
    return SameBytes(held.positions, arrays.positions) && SameBytes(held.indices, arrays.indices) &&
           SameBytes(held.normals, arrays.normals) && SameBytes(held.uvs, arrays.uvs) &&
           SameBytes(held.colors, arrays.colors) && SameBytes(held.surfaces, arrays.surfaces) &&
           SameBytes(held.submeshEnds, arrays.submeshEnds);
}

// A null material gives an empty list, not a list that holds null.
void SetMaterial(MeshRenderer& renderer, const engine::MaterialPtr& material) {
    renderer.materials.assign(material ? 1 : 0, material);
}

}  // namespace

void Rotavel::Load(SceneFields& fields) {
    Read(fields);
    fields.Read("CenterMaterial", CenterMaterial);
    fields.Read("TireMaterial", TireMaterial);
    // A part's name is the field's name here and the child's name in `Prepare`.
    for (Part* part : {&Center, &Rim, &Spokes, &Bolts, &Tire}) fields.Link(part->name, part->renderer);
}

void Rotavel::UpdateWheel() {
    WheelStats();
    // Has to precede `UpdateSpokes`: it resets the scale and rotation of the spokes' child, which
    // that step may then set.
    CreatePartObjects();
    UpdateCenter();
    UpdateBolts();
    UpdateRim();
    UpdateSpokes();
    UpdateTire();
    ApplyMeshInfo();
}

void Rotavel::UpdateWheels() {
    WheelStats();
    UpdateRim();
    UpdateSpokes();
    UpdateTire();
    ApplyMeshInfo();
}

void Rotavel::ShareParts(std::span<const Rotavel* const> earlier) {
    // A pointer to member picks the same part in this wheel and in the others.
    for (Part Rotavel::*which :
         {&Rotavel::Center, &Rotavel::Rim, &Rotavel::Spokes, &Rotavel::Bolts, &Rotavel::Tire}) {
        Part& part = this->*which;
        if (!part.renderer || !part.mesh) continue;
        // Ends any earlier loan first, so that a wheel that no longer matches goes back to its own
        // mesh. A borrowed mesh still belongs to the other wheel, whose rebuilds edit it in place.
        part.renderer->mesh = part.mesh;
        for (const Rotavel* other : earlier) {
            const Part& twin = other->*which;
            // A twin that shows another's mesh is left out: that one is among `earlier` too.
            if (!twin.renderer || twin.renderer->mesh != twin.mesh) continue;
            const MeshData& own = part.mesh->Data();
            if (SameShape(twin.mesh->Data(), own) && SameBytes(twin.mesh->Data().tangents, own.tangents)) {
                part.renderer->mesh = twin.mesh;
                break;
            }
        }
    }
}

void Rotavel::CreatePartObjects() {
    if (!OnlyTireCreation && KeepAllObjectsSeparate) {
        if (!ExternalSpokesMesh) Prepare(Center);
        Prepare(Rim);
        for (Part* part : {&Spokes, &Bolts}) {
            Prepare(*part);
            engine::Transform& local = part->renderer->Object().local;
            // Keeps only the position. A complete spoke set may have left its scale and half turn
            // here, and they would distort a disc or repeated spokes built next.
            local = {.position = local.position};
        }
    } else if (!OnlyTireCreation) {
        AttachOwnMesh(OwnRenderer(), FinalMesh, "Wheel Mesh");
    }

    if (TireCreation) {
        Prepare(Tire);
        Tire.renderer->Object().local.rotation = kUnturned;
    } else {
        Remove(Tire);
    }
}

void Rotavel::Prepare(Part& part) {
    if (!part.renderer) part.renderer = &Object().AddChild(part.name).Add<MeshRenderer>();
    AttachOwnMesh(*part.renderer, part.mesh, std::string(part.name) + " Mesh");
}

void Rotavel::UpdateCenter() {
    // A complete set takes the hub's place, so the child goes and empty arrays stand in for it in
    // a combined mesh.
    if (ExternalSpokesMesh) Remove(Center);
    Center.arrays = ExternalSpokesMesh ? MeshData{} : BuildCenter(*this);
}

void Rotavel::UpdateBolts() { Bolts.arrays = CreateBolts ? BuildBolts(*this) : MeshData{}; }

void Rotavel::UpdateRim() { Rim.arrays = BuildRimBarrel(*this); }

void Rotavel::UpdateSpokes() {
    Spokes.arrays = BuildSpokes(*this);
    // In the other modes `BuildSpokes` has already worked the scale and the flip into the
    // vertices, and posing the child as well would apply them twice.
    if (!ExternalSpokesMesh || !KeepAllObjectsSeparate || OnlyTireCreation) return;
    engine::Transform& local = Need(Spokes).Object().local;
    local.scale = SpokeSetScale(*this);
    local.rotation = flipSpokeMesh ? engine::AngleAxis(180, engine::kUp) : kUnturned;
}

void Rotavel::UpdateTire() {
    if (TireCreation) Tire.arrays = BuildTire(*this);
}

void Rotavel::ApplyMeshInfo() {
    if (OnlyTireCreation) {
        for (Part* part : MetalParts()) Remove(*part);
        // `FinalMesh` may not exist yet, which `Fill` accepts.
        Fill(FinalMesh, {});
    } else if (KeepAllObjectsSeparate) {
        ShowSeparateParts();
    } else {
        ShowCombinedParts();
    }
    if (TireCreation) ShowTire();
}

void Rotavel::ShowSeparateParts() {
    // Without this, a combined mesh from before the switch would be drawn over the separate parts.
    OwnRenderer().mesh = FinalMesh = nullptr;
    // The hub has no child while a complete set replaces it.
    if (Center.renderer) {
        Center.renderer->Object().local.rotation = kUnturned;
        Fill(Center.mesh, Center.arrays);
        SetMaterial(*Center.renderer, CenterMaterial);
    }
    Need(Rim).Object().local.rotation = kUnturned;
    Fill(Rim.mesh, Rim.arrays, true);
    Fill(Spokes.mesh, Spokes.arrays);
    if (CreateBolts) Fill(Bolts.mesh, Bolts.arrays);
}

void Rotavel::ShowCombinedParts() {
    MeshData combined;
    for (const Part* part : MetalParts()) AppendMesh(combined, part->arrays);
    AttachOwnMesh(OwnRenderer(), FinalMesh, "Wheel Mesh");
    Fill(FinalMesh, combined);
    // Only the children and their meshes go. The arrays stay, so that `UpdateWheels`, which builds
    // neither hub nor bolts, can join them in again.
    for (Part* part : MetalParts()) Remove(*part);
}

void Rotavel::ShowTire() {
    MeshRenderer& renderer = Need(Tire);
    renderer.Object().local.rotation = kUnturned;
    Fill(Tire.mesh, Tire.arrays, true);
    SetMaterial(renderer, TireMaterial);
}

// With `isRings`, the arrays must be whole rings of `Detalization` + 1 vertices, so they have to
// be built with the value that is current here.
void Rotavel::Fill(const MeshPtr& mesh, const MeshData& arrays, bool isRings) const {
    if (!mesh) return;
    // Tangents come first: they refuse a faulty index before it can reach a draw.
    auto tangents = isRings ? FixCylinderTangents(arrays, Detalization) : TangentSolver(arrays);
    // A part that a rebuild leaves as it was, such as a spoke set that its transform scales, is not sent
    // again.
    if (SameShape(mesh->Data(), arrays) && SameBytes(mesh->Data().tangents, tangents)) return;
    MeshData& data = mesh->Edit();
    data = arrays;
    data.tangents = std::move(tangents);
    if (Optimize) mesh->GetBounds();
}

// Called for separate and combined parts, but not when only the tyre is made.
MeshRenderer& Rotavel::OwnRenderer() const {
    auto* renderer = Object().Get<MeshRenderer>();
    if (!renderer) throw std::logic_error(Object().Path() + " has no MeshRenderer");
    return *renderer;
}

// Children are created only in `CreatePartObjects`, so this throws when `UpdateWheels` runs before
// any full update, or after a switch to a mode whose children do not exist yet.
MeshRenderer& Rotavel::Need(const Part& part) const {
    if (!part.renderer) throw std::logic_error(Object().Path() + " has no " + part.name + " to rebuild");
    return *part.renderer;
}

}  // namespace game
