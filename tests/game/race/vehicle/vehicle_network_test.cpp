// How a copy of another player's car follows its owner's stream.
#include "game/race/vehicle/vehicle_network.h"

#include <gmock/gmock.h>

#include <limits>

#include "engine/physics/rigid_body.h"
#include "game/race/vehicle/vehicle_standard_input.h"
#include "support/test_game.h"

namespace game {
namespace {

using platform::RoomArguments;

// NaN makes every ordered comparison false, while infinity still passes a one-sided limit, so the
// bad messages further down use both.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The four inputs keep their default values here, so a test that cares about steer or throttle
// sets it on the returned message.
CarStreamMessage Moving(Vec3 position, Vec3 velocity, Quat rotation = Quat(1, 0, 0, 0)) {
    return {.position = position, .rotation = rotation, .velocity = velocity};
}

// The product of the inverse of a with b is the turn that leads from a to b, and it is normalised
// because glm::angle reads the angle from a unit quaternion. Two equal rotations give 0 whatever
// their axis, which lets tests compare turns by a single number.
float Degrees(Quat a, Quat b) { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }

// With no message received, both Target and Pull return nothing, so a caller has to test the
// result before using it.
TEST(CarFollower, AimsWhereTheLastMessageHasGoneOnByItsVelocity) {
    CarFollower follower;
    EXPECT_FALSE(follower.Target(3));
    EXPECT_FALSE(follower.Pull(Vec3(7, 0, 7), Quat(1, 0, 0, 0), 3, engine::kPhysicsStep));

    // The second argument is the time of receipt, from which the target is carried on. Half a
    // second later, at time 3, a velocity of 10 along x has moved it from 0 to 5, and at 12.5 it
    // has moved it to 100.
    follower.Receive(Moving(Vec3(0), Vec3(10, 0, 0)), 2.5);
    const std::optional<Vec3> target = follower.Target(3);
    ASSERT_TRUE(target);
    EXPECT_NEAR(glm::distance(*target, Vec3(5, 0, 0)), 0, 1e-5f);
    // Messages that stop leave the target going on with the last velocity.
    EXPECT_NEAR(follower.Target(12.5)->x, 100, 1e-3f);
}

// The velocity is zero and Pull is asked at the time of receipt, so the target stands still and
// the remaining way shrinks by the pull alone. The distance starts at about 22.36 and falls to
// 20.57, 18.93 and 17.41, and the turn goes from 90 degrees to 82.8, 76.2 and 70.1.
TEST(CarFollower, EachStepClosesEightPercentOfTheWayAndOfTheTurn) {
    CarFollower follower;
    const Quat turned = engine::AngleAxis(90, engine::kUp);
    follower.Receive(Moving(Vec3(10, 0, -20), Vec3(0), turned), 1);
    Vec3 position(0);
    Quat rotation(1, 0, 0, 0);
    for (int step = 1; step <= 3; ++step) {
        // Both remainders have to be measured before Pull, because its result overwrites position
        // and rotation and feeds the next step.
        const float before = glm::distance(position, Vec3(10, 0, -20));
        const float turnBefore = Degrees(rotation, turned);
        std::tie(position, rotation) = *follower.Pull(position, rotation, 1, engine::kPhysicsStep);
        EXPECT_NEAR(glm::distance(position, Vec3(10, 0, -20)), before * 0.92f, 1e-3f) << "step " << step;
        EXPECT_NEAR(Degrees(rotation, turned), turnBefore * 0.92f, 1e-2f) << "step " << step;
    }
}

// The items carry no names, so their order is the format: four floats for the inputs, then
// position, rotation and velocity. Writer and reader have to change together.
TEST(CarStreamMessage, WritesSevenTypedItemsInOrderAndReadsThemBack) {
    const CarStreamMessage sent{.steer = -0.5f,
                                .throttle = 1,
                                .brake = 0.25f,
                                .handbrake = 1,
                                .position = Vec3(1, 2, 3),
                                .rotation = engine::AngleAxis(30, engine::kUp),
                                .velocity = Vec3(4, 5, 6)};
    const RoomArguments items = sent.Write();
    // The size is asserted, not just expected, because the lines after it index up to item 6.
    ASSERT_EQ(items.size(), 7U);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(std::holds_alternative<float>(items[i])) << i;
    EXPECT_EQ(std::get<Vec3>(items[4]), Vec3(1, 2, 3));
    EXPECT_TRUE(std::holds_alternative<Quat>(items[5]));
    EXPECT_EQ(std::get<Vec3>(items[6]), Vec3(4, 5, 6));

    const std::optional<CarStreamMessage> read = CarStreamMessage::Read(items);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->steer, -0.5f);
    EXPECT_EQ(read->brake, 0.25f);
    // The rotation is compared by angle, so small rounding in its components does not matter.
    EXPECT_NEAR(Degrees(read->rotation, sent.rotation), 0, 1e-3f);
}

// Each case spoils one thing in an otherwise good message, so a message that gets through points
// at the one check that let it pass.
TEST(CarStreamMessage, DropsWhatIsMissingMistypedNotFiniteOrOutOfThisWorld) {
    const RoomArguments good = CarStreamMessage{}.Write();
    // The good items are copied on each call, so no case carries over the damage of another.
    const auto with = [&](std::size_t index, platform::RoomValue value) {
        RoomArguments items = good;
        items[index] = value;
        return items;
    };
    // The types are as strict as the values: a brake of 1 is within range but is refused because
    // it is held as an integer. The last two cases are finite and rightly typed, and are refused
    // for their size alone.
    const std::vector<std::pair<std::string, RoomArguments>> bad{
        {"six items", RoomArguments(good.begin(), good.end() - 1)},
        {"eight items",
         [&] {
             RoomArguments items = good;
             items.emplace_back(1.0f);
             return items;
         }()},
        {"a steer that is not a number", with(0, kNaN)},
        {"an endless throttle", with(1, kInfinity)},
        {"a brake as a whole number", with(2, 1)},
        {"a handbrake as text", with(3, std::string("on"))},
        {"a position off in infinity", with(4, Vec3(0, kInfinity, 0))},
        {"a rotation of no length", with(5, Quat(0, 0, 0, 0))},
        {"a rotation that is not a number", with(5, Quat(kNaN, 0, 0, 0))},
        {"a velocity as a rotation", with(6, Quat(1, 0, 0, 0))},
        {"a position far beyond any track", with(4, Vec3(3e5f, 0, 0))},
        {"a velocity beyond any car", with(6, Vec3(0, 0, -2e3f))},
    };
    // This is the control: if the untouched message were refused too, the bad cases would prove
    // nothing.
    ASSERT_TRUE(CarStreamMessage::Read(good));
    for (const auto& [what, items] : bad) EXPECT_FALSE(CarStreamMessage::Read(items)) << what;

    // Input past its travel is held to it.
    const std::optional<CarStreamMessage> wild = CarStreamMessage::Read(with(0, 40.0f));
    // Input is treated differently from position and velocity: a steer of 40 comes back as 1 and
    // the message is kept, while a position of 3e5 loses the whole message.
    ASSERT_TRUE(wild);
    EXPECT_EQ(wild->steer, 1);
}

/// A real car on a floor, as a race makes it.
class NetworkedCar : public testing::Test {
protected:
    // The car is held by plain pointer and is not deleted by the fixture. Get can leave network
    // null, which is why the tests assert it before use.
    NetworkedCar() {
        engine::SceneLoader& loader = game.World().loader;
        car = &loader.Instantiate(loader.ReadPrefab("Car/toyota_trueno_ae86"));
        game.Step();
        network = car->Get<VehicleNetwork>();
    }

    Korvex::VehicleStandardInput& Input() { return *car->Get<Korvex::VehicleStandardInput>(); }
    bool HasCamera() { return game.Object("CameraController").IsActive(); }

    // The box is centred at y -1 and is 2 high, so its top lies at y 0. It reaches 450 out from
    // the middle, which keeps places such as 300, 300 above the floor.
    test::TestGame game{R"(
- {name: Ground, BoxCollider: {center: [0, -1, 0], size: [900, 2, 900]}}
)"};
    SceneObject* car = nullptr;
    VehicleNetwork* network = nullptr;
};

TEST_F(NetworkedCar, TheOwnersCarKeepsItsCameraAndIsNeverMovedByTheStream) {
    ASSERT_TRUE(network);
    // Bind chooses the side: true makes this the owner's car, which writes the stream, and false
    // makes it a copy, which follows it.
    network->Bind(true);
    game.Run(1);
    const Vec3 before = car->Position();
    // The message lies about 424 away, so a single pull of eight percent would move the car by
    // some 34, far beyond the half allowed below.
    network->Read(Moving(Vec3(300, 0, 300), Vec3(50, 0, 0)).Write());
    game.Run(1);
    EXPECT_TRUE(HasCamera());
    EXPECT_FALSE(network->Follower().last);
    EXPECT_LT(glm::distance(car->Position(), before), 0.5f);

    // What it streams is the input as it stands and where it is.
    Input().Steer = 0.3f;
    RoomArguments written;
    network->Write(written);
    const std::optional<CarStreamMessage> message = CarStreamMessage::Read(written);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->steer, 0.3f);
    EXPECT_NEAR(glm::distance(message->position, car->Position()), 0, 1e-4f);
}

TEST_F(NetworkedCar, ACopyWaitsForItsFirstMessageThenFollowsItAndDrivesWithItsInput) {
    ASSERT_TRUE(network);
    network->Bind(false);
    game.Run(1);
    EXPECT_FALSE(HasCamera());
    // Nothing heard yet: it is not pulled towards the origin or anywhere else.
    const Vec3 made = car->Position();
    game.Run(0.5f);
    // Height is left out because the car can still settle on the floor; the pull would show in x
    // and z.
    EXPECT_LT(glm::distance(Vec2(car->Position().x, car->Position().z), Vec2(made.x, made.z)), 0.05f);

    CarStreamMessage message = Moving(made + Vec3(0, 0, 20), Vec3(0, 0, 5));
    message.throttle = 0.7f;
    network->Read(message.Write());
    // The input is in place as soon as Read returns, before any step has run.
    EXPECT_EQ(Input().Throttle, 0.7f);
    game.Run(3);
    const Vec3 target = *network->Follower().Target(game.World().Time().now);
    // The target starts 20 ahead and goes on at 5 for the 3 seconds just run, which makes 35 in z.
    EXPECT_NEAR(target.z, made.z + 20 + 5 * 3, 0.1f);
    // A car that closes a share of the gap at each step trails a target that keeps moving, so
    // nearness is asked for here and not equality.
    EXPECT_LT(glm::distance(Vec2(car->Position().x, car->Position().z), Vec2(target.x, target.z)), 2);

    // A bad message changes nothing: the copy goes on after the last good one.
    CarStreamMessage broken = message;
    broken.throttle = kNaN;
    network->Read(broken.Write());
    EXPECT_EQ(Input().Throttle, 0.7f);
    EXPECT_EQ(network->Follower().last->position, message.position);
}

}  // namespace
}  // namespace game
