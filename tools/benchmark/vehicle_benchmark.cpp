/*
 * Times single physics steps of a car with throttle and steering held at 1 on a large triangle
 * mesh, without an application or any drawing. The physics object is declared before the world
 * that uses it, and so outlives it.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/world.h"
#include "game/race/vehicle/vehicle_controller.h"

namespace {

/// A square of 2 m tiles round the origin.
engine::MeshPtr TiledGround() {
    // 201 vertices a side make 200 * 200 tiles of two triangles, 80,000 in all.
    constexpr std::uint32_t kRow = 201;
    engine::MeshData mesh;
    for (std::uint32_t z = 0; z < kRow; ++z) {
        for (std::uint32_t x = 0; x < kRow; ++x) {
            // Coordinates run from -201 to 199, so the origin falls inside a tile and not on a
            // vertex.
            mesh.positions.push_back(2.0f * engine::Vec3(x, 0, z) - engine::Vec3(kRow, 0, kRow));
            if (x == 0 || z == 0) continue;
            // Each vertex closes the tile behind it: at x = 1, z = 1, vertex 202 gives the
            // triangles 202, 1, 201 and 201, 1, 0.
            for (const std::uint32_t back : {0U, kRow, 1U, 1U, kRow, kRow + 1})
                mesh.indices.push_back(z * kRow + x - back);
        }
    }
    return std::make_shared<engine::Mesh>(std::move(mesh));
}

/// One step of a world in which a car drifts in circles on 80,000 triangles.
void CarPhysicsStep(benchmark::State& state) {
    engine::Physics physics;
    engine::WorldSetup setup;
    setup.services.Provide<engine::Physics, engine::Simulation>(physics, physics);
    engine::World world(std::move(setup));
    world.CreateObject("Ground").Add<engine::MeshCollider>().mesh = TiledGround();

    engine::SceneObject& car = world.CreateObject("Car");
    car.Add<engine::RigidBody>().mass = 1300;
    auto& box = car.Add<engine::BoxCollider>();
    box.center = {0, 0.75f, 0};
    box.size = {1.8f, 1.1f, 4.3f};
    for (const float z : {1.3f, -1.3f}) {
        for (const float x : {-0.78f, 0.78f}) {
            car.AddChild("Wheel").Add<Korvex::WheelCollider>().Object().local.position = {x, 0.318f, z};
        }
    }
    auto& controller = car.Add<Korvex::VehicleController>();
    controller.throttleInput = controller.steerInput = 1;
    // One step outside the timing takes whatever the first step sets up.
    world.Step(engine::kPhysicsStep);

    for ([[maybe_unused]] auto iteration : state) world.Step(engine::kPhysicsStep);
    state.counters["driftAngle"] = controller.driftAngle();
}
BENCHMARK(CarPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
