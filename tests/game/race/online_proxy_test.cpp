// How closely this game's copy of another driver's car follows its owner over a poor connection. The game
// reaches its room server through a link that delays, jitters, reorders and loses datagrams both ways; the
// other driver, a plain client of the same server on loopback, streams a car that weaves and drifts along
// the track. Each frame, the copy is measured against where that car truly was at the same moment of the
// shared clock. The figures are printed; only what holds on any machine is checked.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <limits>
#include <numbers>
#include <numeric>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/frame_pacer.h"
#include "game/race/car_controller.h"
#include "game/race/course.h"
#include "game/race/game_manager.h"
#include "game/race/vehicle/vehicle_network.h"
#include "game/shell/game_config.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/scene_names.h"
#include "netproxy/proxy.h"
#include "support/online_game.h"

namespace game {
namespace {

using namespace std::chrono_literals;

/// A player's connection far from the server: 100 ms there and back, a little uneven, now and then lost.
/// Datagrams may overtake each other as jitter has it, as on a real network.
const netproxy::Impairment kPoorLink{.delay = 50ms, .jitter = 10ms, .reorder = true, .loss = 0.05};

constexpr float kSpeed = 25;         ///< m/s along the track.
constexpr float kWeave = 2.5f;       ///< Metres to either side of the start line, a flick from side to side.
constexpr float kWeavePeriod = 3;    ///< Seconds.
constexpr float kDriftAngle = 0.5f;  ///< Radians of yaw into the turn at full lateral grip, some 30 degrees.
constexpr float kDriftGrip = 15;     ///< m/s² of lateral acceleration that hold the full drift angle.
constexpr double kSettle = 1;        ///< Seconds for the copy to take up the stream, left out of the errors.
constexpr double kMeasure = 8;       ///< Seconds of the game's clock, after that.

float Flat(Vec3 a, Vec3 b) { return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z)); }

/// Where another driver's car is, as a function of the shared clock since it set off.
struct DriftLine {
    const CourseLine& line;
    float start = 0;   ///< Along the line.
    float offset = 0;  ///< To its right, where the car set off.
    float height = 0;  ///< Of the car above the line.

    Vec3 Position(double t) const {
        const auto at = line.At(start + kSpeed * static_cast<float>(t));
        const float side =
            offset + kWeave * std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(t) / kWeavePeriod);
        return at.position + at.right * side + Vec3(0, height, 0);
    }
    Vec3 Velocity(double t) const {
        constexpr double h = 0.01;
        return (Position(t + h) - Position(t - h)) / static_cast<float>(2 * h);
    }
    /// Radians of yaw into the bend, by the lateral acceleration.
    float Drift(double t) const {
        constexpr double h = 0.01;
        const Vec3 heading = Heading(t);
        const Vec3 acceleration = (Velocity(t + h) - Velocity(t - h)) / static_cast<float>(2 * h);
        // The side to which a positive yaw turns the nose.
        const Vec3 yawSide(heading.z, 0, -heading.x);
        return kDriftAngle * std::clamp(glm::dot(acceleration, yawSide) / kDriftGrip, -1.0f, 1.0f);
    }
    Vec3 Heading(double t) const {
        const Vec3 velocity = Velocity(t);
        return glm::normalize(Vec3(velocity.x, 0, velocity.z));
    }
    Quat Rotation(double t) const {
        const Vec3 heading = Heading(t);
        return glm::angleAxis(std::atan2(heading.x, heading.z) + Drift(t), Vec3(0, 1, 0));
    }
    /// Most of the throttle, and the wheel against the slide.
    CarStreamMessage Message(double t) const {
        return {.steer = std::clamp(-Drift(t) / kDriftAngle, -1.0f, 1.0f),
                .throttle = 0.8f,
                .position = Position(t),
                .rotation = Rotation(t),
                .velocity = Velocity(t)};
    }
    /// How far `position` lies from the way the car took over the `seconds` up to `t`, seen from above.
    float Aside(Vec3 position, double t, double seconds) const {
        float nearest = std::numeric_limits<float>::max();
        for (double past = std::max(0.0, t - seconds);; past += 0.02) {
            nearest = std::min(nearest, Flat(position, Position(std::min(past, t))));
            if (past >= t) return nearest;
        }
    }
};

float Percentile(std::vector<float> values, double share) {
    if (values.empty()) return 0;
    const auto nth = values.begin() + static_cast<long>(share * static_cast<double>(values.size() - 1));
    std::ranges::nth_element(values, nth);
    return *nth;
}

float AngleBetween(Quat a, Quat b) {
    return 2 * std::acos(std::clamp(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 0.0f, 1.0f));
}

class OnlineProxy : public testing::Test {
protected:
    OnlineProxy() {
        online.SignIn();
        online.OpenLobby();
    }

    platform::RoomService& Rooms() { return game.App().Service<platform::RoomService>(); }

    /// The game's frames, as fast as they go, and the other driver's client, until `done` holds or 20 real
    /// seconds pass: the link's losses cost resends.
    [[nodiscard]] bool Until(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (true) {
            game.Step();
            ray.Poll();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(1ms);
        }
    }

    /// Ray hosts a room and the game joins it as Nina; Ray starts the level and brings his car onto the
    /// first slot.
    void EnterTheRace() {
        ASSERT_TRUE(ray.Connect());
        ASSERT_TRUE(Until([&] { return ray.State() == platform::ClientState::ConnectedToMaster; }));
        ASSERT_TRUE(ray.CreateRoom("dusk", {.maxPlayers = 4, .customProperties = {{"GAMEMODE", 0}}}));
        ASSERT_TRUE(Until([&] { return ray.InRoom(); }));
        Rooms().SetNickname("Nina");
        ASSERT_TRUE(Rooms().Connect());
        ASSERT_TRUE(Until([&] { return Rooms().State() == platform::ClientState::ConnectedToMaster; }));
        ASSERT_TRUE(Rooms().JoinRoom("dusk"));
        ASSERT_TRUE(Until([&] { return Rooms().InRoom() && Rooms().Players().size() == 2; }));
        ASSERT_TRUE(ray.LoadLevel("Track01"));
        ASSERT_TRUE(Until([&] {
            return Helper::IsSceneEqualTo("Track01") && GameManager::Instance() &&
                   GameManager::Instance()->LocalCar();
        }));
        const SceneObject& slot = game.Object("StartSlots/slot_0");
        rayCar = ray.Instantiate("Car/nissan_silvia_s13", slot.Position(), slot.Rotation(), 0);
        ASSERT_TRUE(Until([&] { return Copy() != nullptr; }));
    }

    /// This game's copy of Ray's car.
    CarController* Copy() {
        for (SceneObject* car : Helper::FindAllObjectByTag("Player")) {
            auto* controller = car->Get<CarController>();
            if (controller && controller->ViewId() == rayCar.viewId) return controller;
        }
        return nullptr;
    }

    const CourseLine& Line() {
        const Course* course = nullptr;
        game.World().ForEach([&](engine::SceneObject& object) {
            if (const auto* found = object.Get<Course>(); found && found->line) course = found;
        });
        if (!course) throw std::runtime_error("the track has no course");
        return *course->line;
    }

    std::uint16_t serverPort = 0;
    std::optional<netproxy::Proxy> link;
    /// The game's account server and rooms are both reached through the link.
    test::OnlineGame online{[this](app::ApplicationSetup& setup) {
        std::string& address = setup.settings.game.serverAddress;
        serverPort = static_cast<std::uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
        link.emplace(netproxy::ProxyOptions{.serverPort = serverPort,
                                            .toServer = kPoorLink,
                                            .toClients = kPoorLink,
                                            .seed = 3,
                                            .relayStreams = true});
        address = fmt::format("https://127.0.0.1:{}", link->Port());
    }};
    test::TestGame& game = online.game;
    /// Straight to the server, so that the figures are those of the game's link alone; streaming at the rate
    /// that the game's own cars do.
    platform::NetworkRoom ray{{.host = "127.0.0.1", .port = serverPort}};
    platform::NetworkObject rayCar;
};

TEST_F(OnlineProxy, TheCopyFollowsADriftingCarOverAPoorLinkWithoutJumps) {
    EnterTheRace();
    CarController& copy = *Copy();
    const VehicleNetwork& network = *copy.Object().Get<VehicleNetwork>();
    ASSERT_TRUE(network.IsBound() && !network.IsMine());

    // Ray sets off from his slot along the track, in the way that it runs.
    const SceneObject& slot = game.Object("StartSlots/slot_0");
    const CourseLine& line = Line();
    const float start = line.Locate(slot.Position());
    const auto at = line.At(start);
    ASSERT_GT(glm::dot(slot.Rotation() * Vec3(0, 0, 1), at.forward), 0.5f);
    const DriftLine path{.line = line,
                         .start = start,
                         .offset = glm::dot(slot.Position() - at.position, at.right),
                         .height = slot.Position().y - at.position.y};

    // He writes each message as the game's own owner does: where his car is when the stream goes out, by the
    // shared clock.
    const double setOff = ray.ServerTime();
    int sent = 0;
    ray.AttachView(rayCar.viewId, {.writeStream = [&](platform::RoomArguments& written) {
                       written = path.Message(ray.ServerTime() - setOff).Write();
                       ++sent;
                   }});

    // Frames paced as the game's own loop paces them, so that its clock keeps to the real one and the link's
    // delays mean what they would in play.
    engine::SteadyClock clock;
    engine::FramePacer pacer(clock);
    const double began = game.World().Time().now;
    const auto giveUp = std::chrono::steady_clock::now() + 40s;
    std::vector<float> errors;
    std::vector<float> turns;
    std::vector<float> aims;  // Of where the copy is pulled to, which the stream alone decides.
    float worstExcess = -1e9f;
    std::optional<std::pair<float, double>> jump;  // The largest step beyond the wide allowance, and when.
    int heard = 0;
    int frames = 0;
    double lastUpdate = -1;
    std::optional<std::pair<Vec3, double>> before;  // The copy's position and the shared clock last frame.
    while (game.World().Time().now - began < kSettle + kMeasure &&
           std::chrono::steady_clock::now() < giveUp) {
        const float seconds = pacer.BeginFrame(game.World().frameLimit);
        ray.Poll();
        const double t = Rooms().ServerTime() - setOff;
        game.App().StepSimulated(seconds);
        if (!network.Follower().last) continue;
        if (network.Follower().updateTime != std::exchange(lastUpdate, network.Follower().updateTime))
            ++heard;

        const Vec3 shown = copy.Object().Position();
        ASSERT_TRUE(std::isfinite(shown.x) && std::isfinite(shown.y) && std::isfinite(shown.z)) << "at " << t;
        const Vec3 truth = path.Position(t);
        // However far behind, the copy keeps to the way that Ray drove: it is never pulled somewhere else.
        ASSERT_LT(path.Aside(shown, t, 3), 8) << "at " << t;
        if (before) {
            // A frame long by the game's clock or by the shared one, whichever is longer.
            const double step = std::max<double>(seconds, t - before->second);
            const float moved = glm::distance(shown, before->first);
            const float speed =
                std::max(glm::length(path.Velocity(t)), glm::length(path.Velocity(before->second)));
            worstExcess = std::max(worstExcess, moved - speed * static_cast<float>(step));
            const float beyond = moved - (3 * speed * static_cast<float>(step) + 0.5f);
            if (beyond > 0 && (!jump || beyond > jump->first)) jump = {beyond, t};
        }
        before = {shown, t};
        if (t >= kSettle) {
            errors.push_back(Flat(shown, truth));
            turns.push_back(AngleBetween(copy.Object().Rotation(), path.Rotation(t)));
            aims.push_back(Flat(*network.Follower().Target(game.World().Time().now), truth));
            ++frames;
        }
    }
    ASSERT_GT(frames, 60) << "the copy heard nothing for most of the run";
    // Its steps are those of a car at the owner's speed, however the messages came.
    EXPECT_FALSE(jump) << "a jump " << jump->first << " m beyond three times the speed, at " << jump->second
                       << " s";

    const auto mean = [](const std::vector<float>& values) {
        return std::accumulate(values.begin(), values.end(), 0.0f) / static_cast<float>(values.size());
    };
    const auto counts = link->Counts();
    const std::string figures = fmt::format(
        "copy over a link of {:.0f} ms round trip, {:.0f}% lost, at {:.0f} m/s: "
        "error mean {:.2f} m, 95% {:.2f} m, max {:.2f} m; its target's mean {:.2f} m, 95% {:.2f} m; "
        "yaw error mean {:.1f} deg, max {:.1f} deg; "
        "largest step beyond speed {:.2f} m; {} frames; {} messages sent, news in {} frames; "
        "datagrams lost {} up, {} down",
        2 * kPoorLink.delay.count(), kPoorLink.loss * 100, kSpeed, mean(errors), Percentile(errors, 0.95),
        std::ranges::max(errors), mean(aims), Percentile(aims, 0.95), glm::degrees(mean(turns)),
        glm::degrees(std::ranges::max(turns)), worstExcess, frames, sent, heard, counts.toServer.lost,
        counts.toClients.lost);
    std::cout << figures << "\n";
    RecordProperty("following", figures);
    // The measure was made over the poor link.
    EXPECT_GT(counts.toClients.lost, 0U);
    EXPECT_EQ(game.TakeFault(), "");
}

}  // namespace
}  // namespace game
