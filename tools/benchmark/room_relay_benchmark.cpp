/*
 * Measures how much of a processor core the room relay needs to serve 400 clients in 100 rooms.
 * The clients connect, join their rooms, create one car each and subscribe to the cars of the
 * others, in that order, since each stage relies on the one before. Only then does the measured
 * stretch begin, in which the clients are polled at about the pace of a game. Results are
 * differences between readings taken before and after it, so the setup is not counted.
 */
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/rooms/network_room.h"
#include "server/rooms/room_relay.h"

namespace {

constexpr int kRooms = 100;
constexpr int kCarsPerRoom = 4;
constexpr std::chrono::seconds kMeasured{4};

/// Processor seconds of this process's thread of that name, or nothing.
std::optional<double> ThreadSeconds(std::string_view name) {
    // Linux lists each thread of the process here; the first one with a matching name is taken.
    // The kernel cuts names to 15 characters, so a longer `name` would never match.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string threadName;
        std::getline(comm, threadName);
        if (threadName != name) continue;
        std::ifstream stat(task.path() / "stat");
        std::string line;
        // A thread's name may itself hold spaces or parentheses, so the fields are counted from
        // behind the last parenthesis: `7 (room relay) S 1` leaves `S 1`, with the state as field
        // 1.
        std::getline(stat, line);
        // The fields after the name in parentheses; user and system time are the 12th and 13th of those.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        long ticks = 0;
        for (int i = 1; i <= 13 && fields >> field; ++i) {
            if (i >= 12) ticks += std::stol(field);
        }
        // Ticks are coarse: at the common 100 a second, one tick is 10 ms, or 0.25% of a core over
        // the four seconds measured.
        return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return std::nullopt;
}

struct Car {
    std::unique_ptr<platform::NetworkRoom> room;
    int framesHeard = 0;
};

/// Every car of every room streams the race's seven values; all clients are in this process, and the relay
/// is on a thread of its own, whose processor time is what counts.
/// The argument is the cars' send rate, per second.
void RoomRelayHundredRoomsOfFourCars(benchmark::State& state) {
    const auto streamsPerSecond = static_cast<double>(state.range(0));
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // The clients and the relay hold their sockets in this one process, and the usual soft limit
    // on open files can be too low for hundreds of them. A process may raise it as far as the hard
    // limit without special rights.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    // Every car is on this machine.
    const server::RoomRelay relay({.peersPerAddress = kRooms * kCarsPerRoom});
    // Sized once and never grown, because the read callbacks below keep references to its
    // elements.
    std::vector<Car> cars(kRooms * kCarsPerRoom);
    const auto pollAll = [&] {
        for (Car& car : cars) car.room->Poll();
    };
    // Keeps polling all the clients while it waits, not just the one concerned. The condition is
    // tested once more after the deadline, so that one met by the last poll still counts;
    // otherwise the benchmark ends with an exception after 30 seconds.
    const auto until = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            pollAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!done()) throw std::runtime_error("the rooms did not fill");
    };
    for (std::size_t i = 0; i < cars.size(); ++i) {
        cars[i].room = std::make_unique<platform::NetworkRoom>(
            platform::NetworkRoomOptions{.port = relay.Port(), .streamsPerSecond = streamsPerSecond});
        cars[i].room->SetNickname(fmt::format("Driver {}", i));
        cars[i].room->Connect();
    }
    until([&] {
        return std::ranges::all_of(cars, [](const Car& car) {
            return car.room->State() == platform::ClientState::ConnectedToMaster;
        });
    });
    // Cars 0 to 3 go to Room 0, 4 to 7 to Room 1, and 399 to Room 99. Each is waited for before
    // the next one asks, so the first car of a room has created it by the time the others join.
    for (std::size_t i = 0; i < cars.size(); ++i) {
        cars[i].room->JoinOrCreateRoom(fmt::format("Room {}", i / kCarsPerRoom),
                                       {.maxPlayers = kCarsPerRoom});
        until([&] { return cars[i].room->InRoom(); });
    }
    for (Car& car : cars) {
        platform::NetworkRoom& room = *car.room;
        // One object per car and no more: the view ids worked out in the next loop count on it.
        const platform::NetworkObject object = room.Instantiate("Car/Drifter", {}, {1, 0, 0, 0}, 0);
        room.AttachView(object.viewId, {.writeStream = [](platform::RoomArguments& out) {
                            out = {0.1f,
                                   1.0f,
                                   0.0f,
                                   0.0f,
                                   engine::Vec3(12.5f, 0.4f, -80.25f),
                                   engine::Quat(0.92f, 0.0f, 0.38f, 0.0f),
                                   engine::Vec3(20.0f, 0.0f, 3.0f)};
                        }});
    }
    for (Car& car : cars) {
        for (int other = 1; other <= kCarsPerRoom; ++other) {
            if (other == car.room->LocalActorNumber()) continue;
            // The id that another car's first object is expected to have: for actor 3 it is 3 *
            // kViewsPerActor + 1. The actors of a room are taken to be numbered from 1 to 4, and
            // each car listens to the three others.
            car.room->AttachView(other * platform::NetworkRoom::kViewsPerActor + 1,
                                 {.readStream = [&car](const platform::RoomArguments&,
                                                       const platform::CallInfo&) { ++car.framesHeard; }});
        }
    }

    for ([[maybe_unused]] auto iteration : state) {
        for (Car& car : cars) car.framesHeard = 0;
        std::vector<platform::NetworkRoom::Traffic> before;
        for (const Car& car : cars) before.push_back(car.room->TrafficSoFar());
        const double relayBefore = ThreadSeconds("room relay").value_or(0);
        const auto start = std::chrono::steady_clock::now();
        // The clients poll as games at 60 frames a second would.
        while (std::chrono::steady_clock::now() - start < kMeasured) {
            pollAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        // Measured anew, since the last poll and sleep run past the four seconds; the rates below
        // divide by the true length.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double relaySeconds = ThreadSeconds("room relay").value_or(0) - relayBefore;
        double sent = 0, received = 0, frames = 0;
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const auto now = cars[i].room->TrafficSoFar();
            sent += static_cast<double>(now.sent - before[i].sent);
            received += static_cast<double>(now.received - before[i].received);
            frames += cars[i].framesHeard;
        }
        const double clients = static_cast<double>(cars.size());
        // 1 is a whole core: 0.4 processor seconds over 4 seconds give 0.1. It also reads 0 if no
        // thread has that name.
        state.counters["relay_core_share"] = relaySeconds / seconds;
        state.counters["frames_heard_per_s"] = frames / seconds;
        // With 400 clients hearing three others, 18,000 a second at a rate of 15 and 24,000 at 20.
        // A lower count heard means that the relay or the clients fell behind, and the core share
        // is then for less work.
        state.counters["frames_expected_per_s"] = clients * (kCarsPerRoom - 1) * streamsPerSecond;
        state.counters["client_sent_bytes_per_s"] = sent / clients / seconds;
        state.counters["client_received_bytes_per_s"] = received / clients / seconds;
    }
}
// One iteration, as the body already lasts four seconds and averages over them.
BENCHMARK(RoomRelayHundredRoomsOfFourCars)
    ->Arg(15)
    ->Arg(20)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
