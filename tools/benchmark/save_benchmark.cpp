/*
 * Times saving progress that changes a little in each iteration, once on a file system that skips
 * the sync and once on the ordinary one; the gap between the two is the price of the sync.
 */
#include <benchmark/benchmark.h>

#include "game/data/save/save_load_manager.h"
#include "playtest/temporary_directory.h"

namespace {

// Reports success at once, leaving the rest of a save's file work as it is.
class UnsyncedFileSystem : public platform::FileSystem {
    int SysSync(int) override { return 0; }
};

/// A change to full progress, written together with the copy of the save before it.
template <class Files>
void SaveProgress(benchmark::State& state) {
    const playtest::TemporaryDirectory directory;
    Files files;
    game::AllGameData live;
    game::SaveLoadManager manager(files, directory.Path(), {}, "1.0",
                                  [&](game::AllGameData data) { live = std::move(data); });
    manager.Initialize();
    for ([[maybe_unused]] auto iteration : state) {
        ++live.playerData.gold;
        if (!manager.Save(live)) state.SkipWithError("the save failed");
    }
}
BENCHMARK(SaveProgress<UnsyncedFileSystem>)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SaveProgress<platform::FileSystem>)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
