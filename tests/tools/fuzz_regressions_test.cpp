#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/files.h"
#include "fuzz/room_entry.h"
#include "fuzz/save_entry.h"
#include "fuzz/server_entry.h"
#include "game/data/save/sample_save.h"

namespace {

// Each folder holds the fuzzer's seeds, which must be taken, and what it found, kept as `refused-*` files,
// which must be refused and nothing worse. They go through the fuzzers' own entries.

struct Case {
    std::string name;
    std::string bytes;
    bool malformed = false;
};

std::vector<Case> CasesOf(const char* target) {
    // In a build tree the assets are a link into the sources.
    const auto project = canonical(engine::InstalledFilesDirectory() / "assets").parent_path();
    std::vector<Case> cases;
    for (const auto& entry : std::filesystem::directory_iterator(project / "tests/tools/fuzz" / target)) {
        const std::string name = entry.path().filename().string();
        cases.push_back({name, engine::ReadFile(entry.path()).value(), name.starts_with("refused-")});
    }
    std::ranges::sort(cases, {}, &Case::name);
    if (cases.empty()) throw std::runtime_error("no cases");
    return cases;
}

std::span<const std::uint8_t> Bytes(const Case& c) {
    return {reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()};
}

TEST(FuzzRegressions, SavesAreReadAndRepairedOrRefusedWhole) {
    std::vector<Case> cases = CasesOf("save");
    cases.push_back({"sample-0.4.sav", test::SampleSaveBytes()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fuzz::ReadSave(c.bytes), !c.malformed);
    }
}

TEST(FuzzRegressions, RoomPacketsReadAsTheyWereMeantOrAreRefused) {
    for (const Case& c : CasesOf("rooms")) {
        SCOPED_TRACE(c.name);
        const fuzz::RoomPackets counts = fuzz::ReadRoomPackets(Bytes(c));
        if (c.malformed) {
            EXPECT_GT(counts.refused, 0);
        } else {
            EXPECT_EQ(counts.refused, 0);
            EXPECT_GT(counts.read, 0);
        }
    }
}

TEST(FuzzRegressions, RequestsAreAnsweredOrRefused) {
    fuzz::ServerRoutes routes;
    for (const Case& c : CasesOf("server")) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> reply = routes.Answer(Bytes(c));
        if (c.malformed) {
            EXPECT_EQ(reply.value_or("1"), "1");
        } else {
            ASSERT_TRUE(reply);
            EXPECT_NE(*reply, "1");
        }
    }
}

}  // namespace
